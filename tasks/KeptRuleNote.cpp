/*
 * Writes the kept or replaced note into the label, each looked up through GetLangMessageOr by its
 * key and the program's own text, or clears the label when nothing is kept.
 */
#include "tasks/KeptRuleNote.h"

#include "lang/uLanguages.h"

#include <QLabel>

void KeptRuleNoteTexts::say(std::optional<bool> untouched) const
{
    if (!untouched) {
        label_->clear();
        return;
    }
    label_->setText(*untouched ? GetLangMessageOr(QString::fromLatin1(texts_.keptKey), QString::fromLatin1(texts_.keptText))
                               : GetLangMessageOr(QString::fromLatin1(texts_.replacedKey),
                                                  QString::fromLatin1(texts_.replacedText)));
}
