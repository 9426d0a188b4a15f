#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>

// What the format code has to tell the user: a message key of the language files, the line of
// the file it concerns and the texts that fill its %1, %2, ...
namespace Formats {

struct Notice {
    QString key;
    qint64 line = 0;  // 1-based; 0 when the notice concerns no line
    QStringList args;

    bool operator==(const Notice&) const = default;
};

// The English text of a notice, its line named first ("Line 12: ...").
QString EnglishText(const Notice& notice);
// The same in the language lookup gives: the text of a key, or the English one it is given.
QString TextOf(const Notice& notice, const std::function<QString(const QString& key, const QString& english)>& lookup);

// Every key the format code uses with its English text (%1, %2 for the arguments), for the
// language files.
const QList<QPair<QString, QString>>& NoticeTexts();

}  // namespace Formats
