#pragma once

#include <QString>

// The answer of the secret store to one request.
struct SecretResult {
    enum class Outcome {
        Stored,      // written to the secret store
        Found,       // read from it
        Forgotten,   // removed from it
        NotFound,    // the store has no password for the account
        SessionOnly, // no usable secret store: kept (or found) in memory until the program ends
    };
    Outcome outcome = Outcome::NotFound;
    QString password;
    QString detail; // the secret store's own message when it could not be used
};
