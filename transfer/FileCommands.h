#pragma once

#include <QtGlobal>

#include <vector>

class QWidget;
class TDataModule1;

// The commands Import… and Export… of the clock's menu and the address book.
namespace FileCommands {

// Asks for a calendar or contacts file (contacts offered first from the address book), shows
// what will come in, and imports it once the user confirms.
void Import(QWidget* parent, TDataModule1& dm, bool contactsFirst);
// Asks which kinds go out, then for the file, and writes the calendar file.
void ExportCalendar(QWidget* parent, TDataModule1& dm);
// Asks for the file and writes the contacts given, as the address book shows them.
void ExportContacts(QWidget* parent, TDataModule1& dm, const std::vector<qint64>& abids);

}  // namespace FileCommands
