// The scene's hook holder.
#include "components/job_worker.h"

JobWorker* JobWorker::instance = nullptr;
