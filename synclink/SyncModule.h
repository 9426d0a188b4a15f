#pragma once

#include "sync/DavAccount.h"
#include "sync/SecretResult.h"
#include "sync/SyncAccount.h"
#include "sync/SyncReport.h"

#include <functional>
#include <memory>
#include <optional>

class Database;
class Stores;

// What the program asks of synchronisation. Synchronisation lives in a library of its own
// beside the executable (with QtNetwork and QtKeychain behind it), loaded only when it is
// needed; the program and that library share only this interface and plain values. Every
// answer comes later, on the program's thread, through the function given.
class SyncModule {
public:
    // A search of a server's collections; its end (the object going) stops it unanswered.
    class Search {
    public:
        virtual ~Search() = default;
    };

    virtual ~SyncModule() = default;

    // The account of the settings (its password is in the secret store) and the minutes between
    // synchronisations; an account with collections switches synchronisation on.
    virtual void configure(const SyncAccount& account, int intervalMinutes) = 0;
    // The program has painted: the first synchronisation now, then at the interval.
    virtual void begin() = 0;
    virtual bool begun() const = 0;
    // On demand, at once (after the one under way, if any).
    virtual void synchroniseNow() = 0;
    virtual bool running() const = 0;
    virtual std::optional<SyncReport> lastReport() const = 0;
    // Told of every synchronisation's start and end, whatever started it.
    virtual void follow(std::function<void()> started, std::function<void(const SyncReport&)> finished) = 0;

    // The password in the desktop's secret store, or for this session only where there is none.
    virtual void readPassword(const QString& key, std::function<void(const SecretResult&)> done) = 0;
    virtual void storePassword(const QString& key, const QString& password, std::function<void(const SecretResult&)> done) = 0;
    // The calendars and address books the server offers the user.
    virtual std::unique_ptr<Search> findCollections(const DavServer& server, std::function<void(const DavAccount&)> done) = 0;
};

// What the library is given: the program's connection to its database and the stores on it.
struct SyncModuleContext {
    Database& database;
    Stores& stores;
};

// The library's one exported function: a new synchronisation over the context, or null when it
// was built for another version of this interface.
#define LARKSPUR_SYNC_MODULE_ENTRY "LarkspurCreateSyncModule"
inline constexpr int SyncModuleVersion = 1;
using CreateSyncModule = SyncModule* (*)(int version, const SyncModuleContext& context);
// Its file beside the executable (the target LarkspurSync of syncmodule/CMakeLists.txt).
inline constexpr char SyncModuleFile[] = "LarkspurSync.so";
