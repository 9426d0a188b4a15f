#pragma once

#include "formats/ImportPlan.h"
#include "windowkit/Form.h"

class ItemBridge;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

// The import of one calendar or contacts file: reads it with a progress bar, shows what will
// come in and what is skipped and why, and on Import writes it in one transaction. Cancel, while
// it reads or writes, stops with nothing written. Made for one import.
class TfrmImport : public Form {
    Q_OBJECT
public:
    explicit TfrmImport(ItemBridge& bridge);

    enum class Outcome { Waiting, Imported, Cancelled, NothingToImport };

    // Reads the file shown in the window. False when it was cancelled or cannot be read; then
    // the reason is in error().
    bool Prepare(const QString& path);
    const QString& error() const { return error_; }
    Outcome outcome() const { return outcome_; }

    QLabel* lbFile;
    QPlainTextEdit* mmSummary;
    QProgressBar* pbProgress;
    QPushButton* btnImport;
    QPushButton* btnCancel;

    void btnImportClick();
    void btnCancelClick();

private:
    // Shows how far reading or writing has come and lets Cancel in; false once it was pressed.
    bool progress(qint64 done, qint64 total);

    ItemBridge& bridge_;
    Formats::ImportPlan plan_;
    QString error_;
    Outcome outcome_ = Outcome::Waiting;
    bool working_ = false;
    bool cancelRequested_ = false;
};
