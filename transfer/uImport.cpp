/*
 * Runs the import dialog in two steps. Prepare reads the file with FileImport::Prepare and shows
 * the resulting plan, and btnImportClick writes that plan with FileImport::Apply. Both steps run
 * inside the call on the GUI thread. progress() updates the bar and processes pending events, so
 * Cancel can still be clicked. working_ marks the span of reading or writing, and during that span
 * cancelRequested_ makes progress() return false, which stops the work. outcome_ records how the
 * import ended, for the caller.
 */
#include "transfer/uImport.h"

#include "transfer/TransferTexts.h"

#include "core/Codes.h"
#include "exchange/FileImport.h"
#include "lang/uLanguages.h"
#include "windowkit/Components.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

namespace {

constexpr int ClientWidth = 440;
constexpr int ClientHeight = 300;

}  // namespace

TfrmImport::TfrmImport(ItemBridge& bridge) : Form("frmImport"), bridge_(bridge)
{
    setWindowTitle(QStringLiteral("Import"));
    setFixedSize(ClientWidth, ClientHeight);
    lbFile = CreateComponent<QLabel>(this, "lbFile", {8, 8, ClientWidth - 16, 17});
    mmSummary = CreateComponent<QPlainTextEdit>(this, "mmSummary", {8, 30, ClientWidth - 16, 196});
    mmSummary->setReadOnly(true);
    mmSummary->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    pbProgress = CreateComponent<QProgressBar>(this, "pbProgress", {8, 234, ClientWidth - 16, 20});
    // A range of 0 to 1000 shows progress in tenths of a percent.
    pbProgress->setRange(0, 1000);
    pbProgress->setValue(0);
    btnImport = CreateComponent<QPushButton>(this, "btnImport", {ClientWidth - 176, 264, 80, 25});
    btnImport->setText(QStringLiteral("Import"));
    // Import stays disabled until Prepare finds something to write.
    btnImport->setEnabled(false);
    btnCancel = CreateComponent<QPushButton>(this, "btnCancel", {ClientWidth - 88, 264, 80, 25});
    btnCancel->setText(QStringLiteral("Cancel"));
    connect(btnImport, &QPushButton::clicked, this, &TfrmImport::btnImportClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmImport::btnCancelClick);
    setDialogButtons(btnImport, btnCancel);
    setHelpContext(hcFiles);
    centreOnScreen();
    TranslateForm(this);
}

bool TfrmImport::Prepare(const QString& path)
{
    lbFile->setText(QFileInfo(path).fileName());
    lbFile->setToolTip(path);
    mmSummary->setPlainText(GetLangMessageOr(QStringLiteral("ImportReading"), QStringLiteral("Reading the file…")));
    // While working_ is set, a Cancel click only asks the reading to stop.
    working_ = true;
    const FileImport::Prepared prepared =
        FileImport::Prepare(path, bridge_, [this](qint64 done, qint64 total) { return progress(done, total); });
    working_ = false;
    // A cancelled read leaves error_ empty. That is how the caller tells a cancel from a failure.
    if (prepared.cancelled) {
        outcome_ = Outcome::Cancelled;
        return false;
    }
    // The error is kept as translated text, for the caller's message.
    if (prepared.error) {
        error_ = NoticeText(*prepared.error);
        return false;
    }
    plan_ = prepared.plan;
    mmSummary->setPlainText(ImportSummaryText(plan_));
    // The bar is reset after reading, so it fills again while the plan is written.
    pbProgress->setValue(0);
    btnImport->setEnabled(!plan_.writesNothing());
    // When there is nothing to write, Cancel becomes Close. The NothingToImport outcome survives
    // that click, because btnCancelClick overwrites only Waiting.
    if (plan_.writesNothing()) {
        outcome_ = Outcome::NothingToImport;
        btnCancel->setText(GetLangMessageOr(QStringLiteral("Close"), QStringLiteral("Close")));
        btnCancel->setFocus();
    } else {
        btnImport->setFocus();
    }
    return true;
}

void TfrmImport::btnImportClick()
{
    // processEvents can deliver a second click while writing is under way; the guard ignores it,
    // and also a plan with nothing to write.
    if (working_ || plan_.writesNothing())
        return;
    working_ = true;
    btnImport->setEnabled(false);
    const bool written =
        FileImport::Apply(plan_, bridge_, [this](qint64 done, qint64 total) { return progress(done, total); });
    working_ = false;
    // A write that returns false is recorded as Cancelled and rejects the dialog.
    outcome_ = written ? Outcome::Imported : Outcome::Cancelled;
    if (written)
        accept();
    else
        reject();
}

void TfrmImport::btnCancelClick()
{
    // During reading or writing, Cancel only raises the flag. The running Prepare or Apply stops
    // when progress() next returns false.
    if (working_) {
        cancelRequested_ = true;
        return;
    }
    // An outcome that is already set, such as NothingToImport, is kept.
    if (outcome_ == Outcome::Waiting)
        outcome_ = Outcome::Cancelled;
    done(QDialog::Rejected);
}

bool TfrmImport::progress(qint64 done, qint64 total)
{
    // A total of 0 leaves the bar unchanged. The product is formed in qint64 before dividing, so
    // for example 250 of 1000 gives 250 without overflow on large files.
    if (total > 0)
        pbProgress->setValue(static_cast<int>(done * 1000 / total));
    // Pending events are processed here, so the Cancel click reaches btnCancelClick in the middle
    // of the work.
    QApplication::processEvents();
    return !cancelRequested_;
}
