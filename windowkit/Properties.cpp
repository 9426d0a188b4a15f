/*
 * Maps the property names of the language files onto Qt objects. find returns a Property: a type
 * tag plus getter and setter closures over the target. Caption, Text, Hint, Title, Items, Lines
 * and ItemIndex are resolved by the object's Qt class, and Left, Top, Width and Height by QWidget.
 * Any other name falls back to a writable Qt meta-property matched without regard to case. kindOf
 * classifies a component, and defaultProperty names the property a bare key sets for that kind.
 * The closures capture the raw target pointer, so a Property must not be used after its object is
 * gone.
 */
#include "windowkit/Properties.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QToolButton>

namespace Properties {
namespace {

// Not an identifier, so no language file key can reach it.
constexpr char KindProperty[] = "larkspur:kind";

using Getter = std::function<QString()>;
using Setter = std::function<void(const QString&)>;

// These builders wrap typed getters and setters into the QVariant-based Property; enumeratorCount
// stays 0, because only enumerations use it.
Property textProperty(Getter get, Setter set)
{
    return {Type::Text, 0, [get] { return QVariant(get()); },
            [set](const QVariant& value) { set(value.toString()); }};
}

Property intProperty(std::function<int()> get, std::function<void(int)> set)
{
    return {Type::Integer, 0, [get] { return QVariant(get()); },
            [set](const QVariant& value) { set(value.toInt()); }};
}

Property listProperty(std::function<QStringList()> get, std::function<void(const QStringList&)> set)
{
    return {Type::StringList, 0, [get] { return QVariant(get()); },
            [set](const QVariant& value) { set(value.toStringList()); }};
}

// Replaces the texts in place when the count stays, so that the selection stays too.
void setComboItems(QComboBox* box, const QStringList& items)
{
    // With the same count, texts are replaced one by one (equal ones are skipped), so the current
    // index is kept. With a different count the box is cleared and refilled, which loses the
    // selection.
    if (box->count() == items.size()) {
        for (int i = 0; i < items.size(); ++i) {
            if (box->itemText(i) != items[i])
                box->setItemText(i, items[i]);
        }
        return;
    }
    box->clear();
    box->addItems(items);
}

void setListItems(QListWidget* list, const QStringList& items)
{
    // With the same count, every item's text is set in place; otherwise the list is rebuilt.
    if (list->count() == items.size()) {
        for (int i = 0; i < items.size(); ++i)
            list->item(i)->setText(items[i]);
        return;
    }
    list->clear();
    list->addItems(items);
}

QStringList comboItems(const QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items.append(box->itemText(i));
    return items;
}

QStringList listItems(const QListWidget* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items.append(list->item(i)->text());
    return items;
}

std::optional<Property> caption(QObject* target)
{
    // The first class that matches wins. QAction and QMenu are not QWidgets, so they need tests of
    // their own.
    if (auto* button = qobject_cast<QAbstractButton*>(target))
        return textProperty([button] { return button->text(); }, [button](const QString& v) { button->setText(v); });
    if (auto* label = qobject_cast<QLabel*>(target))
        return textProperty([label] { return label->text(); }, [label](const QString& v) { label->setText(v); });
    if (auto* group = qobject_cast<QGroupBox*>(target))
        return textProperty([group] { return group->title(); }, [group](const QString& v) { group->setTitle(v); });
    if (auto* action = qobject_cast<QAction*>(target))
        return textProperty([action] { return action->text(); }, [action](const QString& v) { action->setText(v); });
    if (auto* menu = qobject_cast<QMenu*>(target))
        return textProperty([menu] { return menu->title(); }, [menu](const QString& v) { menu->setTitle(v); });
    // Any other top-level widget's caption is its window title; a child widget matching none of
    // these classes has no Caption here.
    if (auto* widget = qobject_cast<QWidget*>(target); widget && widget->isWindow())
        return textProperty([widget] { return widget->windowTitle(); },
                            [widget](const QString& v) { widget->setWindowTitle(v); });
    return std::nullopt;
}

std::optional<Property> text(QObject* target)
{
    if (auto* edit = qobject_cast<QLineEdit*>(target))
        return textProperty([edit] { return edit->text(); }, [edit](const QString& v) { edit->setText(v); });
    if (auto* memo = qobject_cast<QPlainTextEdit*>(target))
        return textProperty([memo] { return memo->toPlainText(); }, [memo](const QString& v) { memo->setPlainText(v); });
    if (auto* memo = qobject_cast<QTextEdit*>(target))
        return textProperty([memo] { return memo->toPlainText(); }, [memo](const QString& v) { memo->setPlainText(v); });
    // Only an editable combo box has a Text; a fixed one is reached through Items and ItemIndex.
    if (auto* box = qobject_cast<QComboBox*>(target); box && box->isEditable())
        return textProperty([box] { return box->currentText(); }, [box](const QString& v) { box->setEditText(v); });
    return std::nullopt;
}

std::optional<Property> hint(QObject* target)
{
    // Every widget has a tool tip, so any QWidget gives a Hint.
    if (auto* action = qobject_cast<QAction*>(target))
        return textProperty([action] { return action->toolTip(); }, [action](const QString& v) { action->setToolTip(v); });
    if (auto* widget = qobject_cast<QWidget*>(target))
        return textProperty([widget] { return widget->toolTip(); }, [widget](const QString& v) { widget->setToolTip(v); });
    return std::nullopt;
}

// Title exists only on group boxes and top-level widgets and is the same text as their Caption.
std::optional<Property> title(QObject* target)
{
    if (auto* group = qobject_cast<QGroupBox*>(target))
        return caption(group);
    if (auto* widget = qobject_cast<QWidget*>(target); widget && widget->isWindow())
        return caption(widget);
    return std::nullopt;
}

std::optional<Property> items(QObject* target)
{
    if (auto* box = qobject_cast<QComboBox*>(target))
        return listProperty([box] { return comboItems(box); }, [box](const QStringList& v) { setComboItems(box, v); });
    if (auto* list = qobject_cast<QListWidget*>(target))
        return listProperty([list] { return listItems(list); }, [list](const QStringList& v) { setListItems(list, v); });
    return std::nullopt;
}

std::optional<Property> lines(QObject* target)
{
    // The plain text is split at each newline and joined back. An empty text reads as one empty
    // line, and a trailing newline gives a last empty line, so writing back what was read keeps
    // the text.
    if (auto* memo = qobject_cast<QPlainTextEdit*>(target))
        return listProperty([memo] { return memo->toPlainText().split(u'\n'); },
                            [memo](const QStringList& v) { memo->setPlainText(v.join(u'\n')); });
    if (auto* memo = qobject_cast<QTextEdit*>(target))
        return listProperty([memo] { return memo->toPlainText().split(u'\n'); },
                            [memo](const QStringList& v) { memo->setPlainText(v.join(u'\n')); });
    return std::nullopt;
}

std::optional<Property> itemIndex(QObject* target)
{
    // Reads -1 when nothing is current, as both widgets report it.
    if (auto* box = qobject_cast<QComboBox*>(target))
        return intProperty([box] { return box->currentIndex(); }, [box](int v) { box->setCurrentIndex(v); });
    if (auto* list = qobject_cast<QListWidget*>(target))
        return intProperty([list] { return list->currentRow(); }, [list](int v) { list->setCurrentRow(v); });
    return std::nullopt;
}

std::optional<Property> geometry(QObject* target, const QString& name)
{
    auto* widget = qobject_cast<QWidget*>(target);
    if (!widget)
        return std::nullopt;
    // Compared without regard to case, so "width" and "WIDTH" both match.
    auto is = [&](const char* candidate) { return name.compare(QLatin1String(candidate), Qt::CaseInsensitive) == 0; };
    // Each setter changes one coordinate or size and keeps the other as it is at the moment of
    // writing; positions are in the parent's coordinates.
    if (is("Left"))
        return intProperty([widget] { return widget->x(); }, [widget](int v) { widget->move(v, widget->y()); });
    if (is("Top"))
        return intProperty([widget] { return widget->y(); }, [widget](int v) { widget->move(widget->x(), v); });
    if (is("Width"))
        return intProperty([widget] { return widget->width(); }, [widget](int v) { widget->resize(v, widget->height()); });
    if (is("Height"))
        return intProperty([widget] { return widget->height(); }, [widget](int v) { widget->resize(widget->width(), v); });
    // An unrecognised name falls back to the meta-properties in find.
    return std::nullopt;
}

std::optional<Property> metaProperty(QObject* target, const QString& name)
{
    const QMetaObject* meta = target->metaObject();
    // Scans every property, inherited ones included, and takes the first writable one whose name
    // matches; read-only matches are passed over.
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (!property.isWritable() || name.compare(QLatin1String(property.name()), Qt::CaseInsensitive) != 0)
            continue;
        auto get = [target, property] { return property.read(target); };
        auto write = [target, property](const QVariant& value) { property.write(target, value); };
        // Flag properties have no single ordinal, so they are not offered, and this ends the
        // search.
        if (property.isFlagType())
            return std::nullopt;
        // An enumeration is exposed by ordinal, the position of its key in the QMetaEnum, not by
        // its value. With keys A=1 and B=4, value 4 reads as 1 and ordinal 1 writes 4. A value
        // matching no key reads as -1.
        if (property.isEnumType()) {
            const QMetaEnum enumerator = property.enumerator();
            return Property{Type::Enumeration, enumerator.keyCount(),
                            [get, enumerator] {
                                const int value = get().toInt();
                                for (int k = 0; k < enumerator.keyCount(); ++k) {
                                    if (enumerator.value(k) == value)
                                        return QVariant(k);
                                }
                                return QVariant(-1);
                            },
                            [write, enumerator](const QVariant& ordinal) { write(enumerator.value(ordinal.toInt())); }};
        }
        switch (property.metaType().id()) {
        // A bool is a two-key enumeration: 0 is false and 1 is true, and any non-zero ordinal
        // writes true.
        case QMetaType::Bool:
            return Property{Type::Enumeration, 2, [get] { return QVariant(get().toBool() ? 1 : 0); },
                            [write](const QVariant& ordinal) { write(ordinal.toInt() != 0); }};
        // Integers of every width share Type::Integer, and the QVariant goes unchanged to
        // QMetaProperty::write, which converts it to the property's type.
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::LongLong:
            return Property{Type::Integer, 0, get, write};
        case QMetaType::Double:
        case QMetaType::Float:
            return Property{Type::Float, 0, get, write};
        case QMetaType::QChar:
            return Property{Type::Char, 0, get, write};
        case QMetaType::QString:
            return Property{Type::Text, 0, get, write};
        case QMetaType::QStringList:
            return Property{Type::StringList, 0, get, write};
        // Other types are not offered, and this also ends the search.
        default:
            return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace

void setKind(QObject* component, Kind kind)
{
    // Kept as a dynamic property under a name no language key can match, as an int that kindOf
    // casts back.
    component->setProperty(KindProperty, static_cast<int>(kind));
}

Kind kindOf(const QObject* component)
{
    // A kind set by setKind wins over the class tests below.
    const QVariant told = component->property(KindProperty);
    if (told.isValid())
        return static_cast<Kind>(told.toInt());
    // The tests run in this order and the first match wins; QAction and QMenu both count as menu
    // items.
    if (qobject_cast<const QAction*>(component) || qobject_cast<const QMenu*>(component))
        return Kind::MenuItem;
    if (qobject_cast<const QPushButton*>(component))
        return Kind::PushButton;
    if (qobject_cast<const QCheckBox*>(component))
        return Kind::CheckBox;
    if (qobject_cast<const QLabel*>(component))
        return Kind::Label;
    if (qobject_cast<const QRadioButton*>(component))
        return Kind::RadioButton;
    if (qobject_cast<const QLineEdit*>(component) || qobject_cast<const QDateTimeEdit*>(component))
        return Kind::Edit;
    if (qobject_cast<const QPlainTextEdit*>(component) || qobject_cast<const QTextEdit*>(component))
        return Kind::Memo;
    if (qobject_cast<const QGroupBox*>(component))
        return Kind::GroupBox;
    // Every QToolButton is a skinned speed button here; SpeedButton, SkinnedButton and
    // SkinnedCheckRadio come only from setKind.
    if (qobject_cast<const QToolButton*>(component))
        return Kind::SkinnedSpeedButton;
    if (qobject_cast<const QFileDialog*>(component))
        return Kind::OpenDialog;
    if (qobject_cast<const QComboBox*>(component) || qobject_cast<const QListWidget*>(component))
        return Kind::ListOrCombo;
    return Kind::Other;
}

QString defaultProperty(Kind kind)
{
    switch (kind) {
    // Captioned kinds take Caption, edits and memos Text, and the file dialog Title. The rest
    // return an empty string, so a bare key sets nothing on them.
    case Kind::PushButton:
    case Kind::MenuItem:
    case Kind::CheckBox:
    case Kind::Label:
    case Kind::SkinnedCheckRadio:
    case Kind::RadioButton:
    case Kind::GroupBox:
    case Kind::SpeedButton:
        return QStringLiteral("Caption");
    case Kind::Edit:
    case Kind::Memo:
        return QStringLiteral("Text");
    case Kind::OpenDialog:
        return QStringLiteral("Title");
    case Kind::SkinnedButton:
    case Kind::SkinnedSpeedButton:
    case Kind::ListOrCombo:
    case Kind::Other:
        break;
    }
    return {};
}

std::optional<Property> find(QObject* target, const QString& name)
{
    if (!target)
        return std::nullopt;
    auto is = [&](const char* candidate) { return name.compare(QLatin1String(candidate), Qt::CaseInsensitive) == 0; };
    std::optional<Property> mapped;
    // Each known name tries its own mapping first. When that fails for the object's class (Caption
    // on a QLineEdit, say), a meta-property of the same name still gets a chance.
    if (is("Caption"))
        mapped = caption(target);
    else if (is("Text"))
        mapped = text(target);
    else if (is("Hint"))
        mapped = hint(target);
    else if (is("Title"))
        mapped = title(target);
    else if (is("Items"))
        mapped = items(target);
    else if (is("Lines"))
        mapped = lines(target);
    else if (is("ItemIndex"))
        mapped = itemIndex(target);
    else
        mapped = geometry(target, name);
    return mapped ? mapped : metaProperty(target, name);
}

}  // namespace Properties
