#include "addressbook/PhotoFrame.h"
#include "addressbook/uAddressBook.h"
#include "addressbook/uPerson.h"
#include "addressbook/uViewPerson.h"
#include "app/Forms.h"
#include "data/uDataModule.h"
#include "tests/addressbook/ContactRows.h"
#include "tests/support/DuringModal.h"
#include "tests/support/ProgramFolderFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Should anything open the FIFO to read, it would wait for a writer for good: this one comes
// as a last resort, so that a failing test ends, and says it had to.
class FifoRescue {
public:
    explicit FifoRescue(const QString& fifo) : fifo_(QFile::encodeName(fifo))
    {
        rescuer_ = std::thread([this] {
            std::unique_lock lock(mutex_);
            if (done_.wait_for(lock, std::chrono::seconds(30), [this] { return finished_; }))
                return;
            const int writer = ::open(fifo_.constData(), O_WRONLY | O_NONBLOCK);
            rescued_ = writer >= 0;
            if (writer >= 0)
                ::close(writer);
        });
    }
    ~FifoRescue() { finish(); }
    // The reads are over; whether the FIFO had to be opened to end one.
    bool finish()
    {
        {
            std::lock_guard lock(mutex_);
            finished_ = true;
        }
        done_.notify_all();
        if (rescuer_.joinable())
            rescuer_.join();
        return rescued_;
    }

private:
    QByteArray fifo_;
    std::thread rescuer_;
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    bool rescued_ = false;
};

QByteArray hashOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                                          : QByteArray();
}

class PhotoKinds : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("Photos")));
        ASSERT_EQ(::mkfifo(QFile::encodeName(folder.filePath(QStringLiteral("Photos/fifo.jpg"))).constData(), 0600), 0);
        folder.writeFile(QStringLiteral("Photos/notes.jpg"), "not a picture");
        // Some 52 MB, an uncompressed picture as large as a camera's.
        QImage huge(5000, 3500, QImage::Format_RGB888);
        huge.fill(Qt::darkBlue);
        ASSERT_TRUE(huge.save(folder.filePath(QStringLiteral("Photos/huge.bmp")), "BMP"));
        ASSERT_GT(QFileInfo(folder.filePath(QStringLiteral("Photos/huge.bmp"))).size(), 50 * 1024 * 1024);
        QImage anna(30, 40, QImage::Format_RGB32);
        anna.fill(Qt::darkGreen);
        outsidePhoto = outside.filePath(QStringLiteral("anna.png"));
        ASSERT_TRUE(anna.save(outsidePhoto));
    }

    // The stored form of a path that climbs out of the program folder to the picture beside it.
    QString climbingPath() const
    {
        return u'/' + QDir(folder.path()).relativeFilePath(outsidePhoto);
    }

    QTemporaryDir outside;
    QString outsidePhoto;
    ProgramFolderFixture folder;
    ScriptedDialogs dialogs;
    TDataModule1 dm;
    Forms forms{dm};
};

// Each opens the viewer and the editor at once; only a readable picture shows, the rest leave
// the empty frame, without a message.
TEST_F(PhotoKinds, EveryKindOfPathOpensTheContactAndOnlyAPictureShows)
{
    ASSERT_TRUE(climbingPath().startsWith(QStringLiteral("/../")));
    const struct {
        const char* kind;
        QString stored;
        bool picture;
    } cases[] = {
        {"FIFO", QStringLiteral("/Photos/fifo.jpg"), false},
        {"device", QStringLiteral("/dev/zero"), false},
        {"folder", QStringLiteral("/Photos"), false},
        {"missing", QStringLiteral("/Photos/missing.jpg"), false},
        {"no picture", QStringLiteral("/Photos/notes.jpg"), false},
        {"50 MB picture", QStringLiteral("/Photos/huge.bmp"), false},
        {"leaving the program folder", climbingPath(), true},
    };
    FifoRescue rescue(folder.filePath(QStringLiteral("Photos/fifo.jpg")));
    TfrmViewPerson& viewer = forms.window<TfrmViewPerson>();
    TfrmPersonEdit& editor = forms.window<TfrmPersonEdit>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const qint32 abid = ContactRows::Insert(dm, {{"FirstName", "Anna"}, {"Photo", c.stored}});
        forms.window<TfrmViewPerson>().ViewContact(abid, QStringLiteral("Anna"), forms.existing<TfrmAddressBook>());
        EXPECT_TRUE(viewer.isVisible());
        EXPECT_EQ(viewer.imgPhoto->hasPicture(), c.picture);
        EXPECT_EQ(viewer.plPhoto->width() > 0, c.picture);

        bool pictureInEditor = !c.picture;
        const auto run = DuringModal(editor, [&] {
            pictureInEditor = editor.imgPhoto->hasPicture();
            editor.bbCancel->click();
        });
        EXPECT_TRUE(forms.window<TfrmPersonEdit>().EditContact(abid, QStringLiteral("Anna")));
        EXPECT_TRUE(run->shown) << "the editor's own event loop answered";
        EXPECT_FALSE(run->leftOpen);
        EXPECT_EQ(pictureInEditor, c.picture);
    }
    EXPECT_FALSE(rescue.finish()) << "a FIFO was opened to be read";
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

// A path that climbs out of the program folder is read, as stored paths always were; deleting
// the photo in the editor and saving forgets the path and leaves the file alone.
TEST_F(PhotoKinds, APathLeavingTheProgramFolderIsReadButNeverWrittenOrDeleted)
{
    const QByteArray before = hashOf(outsidePhoto);
    const qint32 abid = ContactRows::Insert(dm, {{"FirstName", "Anna"}, {"Photo", climbingPath()}});
    TfrmPersonEdit& editor = forms.window<TfrmPersonEdit>();
    const auto run = DuringModal(editor, [&] {
        EXPECT_TRUE(editor.imgPhoto->hasPicture());
        editor.sbDeletePhoto->click();
        editor.bbOk->click();
    });
    EXPECT_TRUE(forms.window<TfrmPersonEdit>().EditContact(abid, QStringLiteral("Anna")));
    EXPECT_TRUE(run->shown);
    EXPECT_TRUE(ContactRows::Column(dm, abid, "Photo").isNull());
    EXPECT_EQ(hashOf(outsidePhoto), before);
}

}  // namespace
