/*
 * Derives the configuration file's path from the executable's path.
 */
#include "core/ConfigFile.h"

#include "core/ProgramFolder.h"

QString ConfigFilePath()
{
    return ProgramFolder::executablePath() + QStringLiteral(".ini");
}
