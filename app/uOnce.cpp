/*
 * Holds one process-wide SingleInstance guard, named after the executable's file name. Initialize
 * must come first; until then IsFirstInstance is false and Guard returns null.
 */
#include "app/uOnce.h"

#include "core/ProgramFolder.h"
#include "platform/SingleInstance.h"

#include <QFileInfo>

#include <memory>

namespace uOnce {
namespace {

std::unique_ptr<SingleInstance> guard;

}  // namespace

QString InitialTitle(const QString& executablePath)
{
    const QString fileName = QFileInfo(executablePath).fileName();
    // For "L_ORGANIZER.bin" the title is "L_ORGANIZER", returned as "L_organizer". A name without
    // a dot stays whole, since left(-1) returns the entire string.
    const QString title = fileName.left(fileName.indexOf(QLatin1Char('.')));
    return title.left(1) + title.mid(1).toLower();
}

QString GuardName(const QString& executablePath)
{
    return QStringLiteral("PREVINST:") + InitialTitle(executablePath);
}

void Initialize()
{
    guard = std::make_unique<SingleInstance>(GuardName(ProgramFolder::executablePath()));
}

bool IsFirstInstance()
{
    return guard && guard->isFirstInstance();
}

void ActivateRunningInstance()
{
    if (guard)
        guard->activateRunningInstance();
}

SingleInstance* Guard()
{
    return guard.get();
}

}  // namespace uOnce
