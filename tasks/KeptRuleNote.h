#pragma once

#include <QString>

#include <optional>

class QLabel;

// The note of an editor opened on a row that keeps an imported rule or timing its controls
// cannot show: kept while the timing shown is the one opened, replaced on saving once it
// differs. Timing: what the editor's timing controls show, comparable.
class KeptRuleNoteTexts {
public:
    // The language keys and the program's own texts of the two notes.
    struct Texts {
        const char* keptKey;
        const char* keptText;
        const char* replacedKey;
        const char* replacedText;
    };
    KeptRuleNoteTexts(QLabel* label, const Texts& texts) : label_(label), texts_(texts) {}

protected:
    // untouched: none for a row that keeps nothing.
    void say(std::optional<bool> untouched) const;

private:
    QLabel* label_;
    Texts texts_;
};

template <typename Timing>
class KeptRuleNote : public KeptRuleNoteTexts {
public:
    using KeptRuleNoteTexts::KeptRuleNoteTexts;

    // The timing as opened of a row that keeps such a rule; none for any other row.
    void open(std::optional<Timing> opened) { opened_ = std::move(opened); }
    bool keeps() const { return opened_.has_value(); }
    // Saving this timing keeps the rule.
    bool untouched(const Timing& shown) const { return opened_ && *opened_ == shown; }
    // Says which, for the timing shown now (again after a change of language).
    void show(const Timing& shown) const
    {
        say(opened_ ? std::optional<bool>(*opened_ == shown) : std::nullopt);
    }

private:
    std::optional<Timing> opened_;
};
