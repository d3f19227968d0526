#pragma once

// The host's store of shared data. The library only keeps the way to it.
class DataRepository;
using DataRepositoryProvider = DataRepository* (*)();

void setDataRepositoryProvider(DataRepositoryProvider provider);
DataRepositoryProvider getDataRepositoryProvider();
