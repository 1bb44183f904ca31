#pragma once

namespace ledgra {

class AppDatabase;

// The one prepared database of the run, installed by the bootstrap once it is
// ready (tests install their own). Screens and services take it from here.
class DatabaseProvider {
public:
    static AppDatabase* current() { return s_current; }
    static void install(AppDatabase* db) { s_current = db; }
    // The database, or an AppError when none is installed yet.
    static AppDatabase& require();

private:
    static inline AppDatabase* s_current = nullptr;
};

}  // namespace ledgra
