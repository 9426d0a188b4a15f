#pragma once

#include "sync/SecretStore.h"

#include <QEventLoop>

#include <functional>

// Runs one call of the secret store and waits for its answer.
inline SecretStore::Result awaitSecret(const std::function<void(std::function<void(const SecretStore::Result&)>)>& call)
{
    QEventLoop loop;
    SecretStore::Result result;
    call([&](const SecretStore::Result& done) {
        result = done;
        loop.quit();
    });
    loop.exec();
    return result;
}
