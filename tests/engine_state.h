// The program's state as start-up leaves it, inside a test binary: the
// start-up tables, the release's option table, a thread pool and a table.
// A suite that searches in-process, or changes "Threads" and "Hash", sets
// it up once and shuts the pool down again at its end; the process's own
// option table is put back.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "protocol/options.h"
#include "search/hash_table.h"
#include "search/threads.h"
#include "tests/driver_support.h"
#include "tests/engine_tables.h"

class EngineStateSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ensure_engine_tables();
        RegisteredOptions::install();
        init_thread_pool(ThreadPool);
        hash_resize(transposition_table, option_as_int("Hash"));
    }
    static void TearDownTestSuite() {
        shut_down_pool(ThreadPool);
        RegisteredOptions::restore();
    }
    // "setoption" without its words: the option's change action runs.
    static void set_option(const char* name, const std::string& value) {
        RegisteredOptions::reset(name, value.c_str());
    }
};
