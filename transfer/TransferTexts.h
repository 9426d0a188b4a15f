#pragma once

#include "formats/ImportPlan.h"
#include "formats/Notice.h"

#include <QString>

// The texts an import or export shows, in the language of the program.

// A notice of the format code: its language-file text, the English one where the file has none.
QString NoticeText(const Formats::Notice& notice);

// What an import will do, a line per kind that comes in, then what is skipped and why.
QString ImportSummaryText(const Formats::ImportPlan& plan);
