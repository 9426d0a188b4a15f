/*
 * Applies one section of a language file to a window. A key names the window's own property, a
 * component (its default property), a component's property, or one line of a component's string
 * list given as "(N)". Components are found by object name regardless of case. Each value is
 * refused and reported by LanguageValueLimits or converted to the property's type. Keys that fit
 * no form, or name nothing found, are skipped silently.
 */
#include "lang/FormTranslator.h"

#include "lang/CommaText.h"
#include "lang/LanguageValueLimits.h"
#include "windowkit/Properties.h"

#include <QHash>
#include <QLocale>
#include <QWidget>

namespace {

// ASCII letters, digits and underscore, not starting with a digit: "lbTitle" passes, "Items(2)"
// and "1st" do not.
bool isIdentifier(QStringView text)
{
    if (text.isEmpty())
        return false;
    auto letter = [](QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_'; };
    if (!letter(text.front()))
        return false;
    return std::all_of(text.begin(), text.end(), [&](QChar c) { return letter(c) || (c >= u'0' && c <= u'9'); });
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The components of one window by name without regard to case; the first of a name wins.
class Components {
public:
    explicit Components(QWidget* form)
    {
        // findChildren searches recursively, so components nested in panels are found too.
        for (QObject* child : form->findChildren<QObject*>()) {
            const QString name = child->objectName().toLower();
            if (!name.isEmpty() && !byName_.contains(name))
                byName_.insert(name, child);
        }
    }
    QObject* find(QStringView name) const { return byName_.value(name.toString().toLower()); }

private:
    QHash<QString, QObject*> byName_;
};

// Reads the value as the property's type wants it; a value that does not read leaves the
// property as it is.
void assign(const Properties::Property& property, const QString& value)
{
    using Properties::Type;
    switch (property.type) {
    case Type::Integer:
        if (const std::optional<int> number = Profile::toInt(value))
            property.set(*number);
        return;
    case Type::Enumeration:
        // An ordinal outside the enumeration is dropped, not clamped.
        if (const std::optional<int> ordinal = Profile::toInt(value); ordinal && *ordinal >= 0
            && *ordinal < property.enumeratorCount)
            property.set(*ordinal);
        return;
    case Type::Char:
        if (!value.isEmpty())
            property.set(value.front());
        return;
    case Type::Float: {
        bool ok = false;
        // Read in the system locale: "1,5" reads as 1.5 under a German locale, but not under an
        // English one.
        const double number = QLocale::system().toDouble(value, &ok);
        if (ok)
            property.set(number);
        return;
    }
    case Type::Text:
        property.set(value);
        return;
    case Type::StringList:
        property.set(ParseCommaText(value));
        return;
    }
}

// "(N)" at the start of the text, with N a whole number; the rest of the text does not matter.
std::optional<int> indexIn(QStringView text)
{
    const qsizetype open = text.indexOf(u'(');
    const qsizetype close = text.indexOf(u')');
    // "Lines(2)" gives 2. ")(" gives none, since the first ')' comes before the '('.
    if (open < 0 || close < open)
        return std::nullopt;
    return Profile::toInt(text.sliced(open + 1, close - open - 1));
}

// Replaces one line of a string-list property; an index outside the list skips the entry.
void replaceLine(QObject* target, QStringView propertyName, int index, const QString& value)
{
    const std::optional<Properties::Property> property = Properties::find(target, propertyName.toString());
    if (!property || property->type != Properties::Type::StringList)
        return;
    QStringList lines = property->get().toStringList();
    if (index < 0 || index >= lines.size())
        return;
    lines[index] = value;
    property->set(lines);
}

void applyEntry(QWidget* form, const Components& components, const QString& key, const QString& value)
{
    const QString where = form->objectName() + QLatin1Char('/') + key;
    // Length is checked before the key is parsed, so an oversized value is refused even for a key
    // naming nothing. refusal always answers for such a length, which the dereference needs.
    if (value.size() > LanguageValueLimits::MaxTextLength) {
        LanguageValueLimits::report(where, value, *LanguageValueLimits::refusal(form, key, Properties::Type::Text, value));
        return;
    }
    const QStringView name(key);
    const qsizetype dot = name.indexOf(u'.');
    QObject* target = nullptr;
    QString propertyName;
    // The forms, by example: "lbTitle" (the component's default property, or the window's own
    // property if no component has that name), "lbTitle.Caption", "memo.Lines(2)", and "list(2)"
    // for Items.
    if (dot < 0 && isIdentifier(name)) {
        if (QObject* component = components.find(name)) {
            target = component;
            propertyName = Properties::defaultProperty(Properties::kindOf(component));
        } else {
            target = form;
            propertyName = key;
        }
    } else if (dot >= 0 && isIdentifier(name.first(dot))) {
        QObject* component = components.find(name.first(dot));
        const QStringView rest = name.sliced(dot + 1);
        if (!component)
            return;
        if (isIdentifier(rest)) {
            target = component;
            propertyName = rest.toString();
        } else {
            const std::optional<int> index = indexIn(rest);
            // rest holds a '(' here, because indexIn found one, so first() gets a valid length.
            if (index)
                replaceLine(component, rest.first(rest.indexOf(u'(')), *index, value);
            return;
        }
    } else {
        const qsizetype open = name.indexOf(u'(');
        if (open < 0 || !isIdentifier(name.first(open)))
            return;
        QObject* component = components.find(name.first(open));
        const std::optional<int> index = indexIn(name);
        if (component && index)
            replaceLine(component, u"Items", *index, value.startsWith(u'.') ? value.sliced(1) : value);
        return;
    }
    if (propertyName.isEmpty())
        return;
    const std::optional<Properties::Property> property = Properties::find(target, propertyName);
    if (!property)
        return;
    // Limits on timers, sizes and places need the property's type, known only now.
    if (const std::optional<QString> refused = LanguageValueLimits::refusal(target, propertyName, property->type, value)) {
        LanguageValueLimits::report(where, value, *refused);
        return;
    }
    assign(*property, value);
}

}  // namespace

QString SectionNameOf(const QString& windowName)
{
    // A suffix of one or two digits after an underscore is cut: "frmNote_2" and "frmNote_12" read
    // section "frmNote", while "frmNote_123" stays whole.
    const qsizetype n = windowName.size();
    if (n >= 2 && isDigit(windowName[n - 1]) && windowName[n - 2] == u'_')
        return windowName.first(n - 2);
    if (n >= 3 && isDigit(windowName[n - 1]) && isDigit(windowName[n - 2]) && windowName[n - 3] == u'_')
        return windowName.first(n - 3);
    return windowName;
}

void ApplyLanguageSection(QWidget* form, const QList<Profile::Entry>& entries)
{
    if (!form || entries.isEmpty())
        return;
    // The name table is built once per section, not once per entry.
    const Components components(form);
    for (const Profile::Entry& entry : entries)
        applyEntry(form, components, entry.first, entry.second);
}
