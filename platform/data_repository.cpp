/*
 * Holds the process-wide provider pointer, null until set; being atomic, it can be set and read
 * from different threads.
 */
#include "platform/data_repository.h"

#include <atomic>

namespace {

std::atomic<DataRepositoryProvider> currentProvider = nullptr;

}  // namespace

void setDataRepositoryProvider(DataRepositoryProvider provider) { currentProvider = provider; }

DataRepositoryProvider getDataRepositoryProvider() { return currentProvider; }
