#include "core/errors/app_error.h"
#include "core/platform/share_target.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

using namespace ledgra;

TEST(ShareTarget, SaysWhatItDidAndNeverPretends) {
    QTemporaryDir dir;
    const QString path = dir.filePath("tallyra.db");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();

    struct Case {
        bool opens;
        bool copies;
        QString message;  // empty: refused
    };
    // Every combination of open and copy results. The message names what succeeded and, on a
    // partial success, what failed.
    const std::vector<Case> cases{
        {true, true, "فُتح المجلد في مدير الملفات ونُسخ مسار الملف إلى الحافظة"},
        {true, false, "فُتح المجلد في مدير الملفات (تعذر النسخ إلى الحافظة)"},
        {false, true, "تعذر فتح المجلد؛ نُسخ مسار الملف إلى الحافظة"},
        {false, false, {}},
    };
    for (const Case& c : cases) {
        QUrl opened;
        QString copied;
        const ShareTarget target([&](const QUrl& url) { opened = url; return c.opens; },
                                 [&](const QString& text) { copied = text; return c.copies; });
        if (c.message.isEmpty()) {
            EXPECT_THROW(target.share({path}), AppError);
            continue;
        }
        const ShareOutcome outcome = target.share({path});
        EXPECT_EQ(outcome.folderOpened, c.opens);
        EXPECT_EQ(outcome.pathsCopied, c.copies);
        EXPECT_EQ(outcome.message, c.message);
        // The opened URL is the file's containing directory and the copied text is the file's
        // path.
        EXPECT_EQ(opened, QUrl::fromLocalFile(dir.path()));
        EXPECT_EQ(copied, path);
    }
}

TEST(ShareTarget, MissingFileIsRefusedBeforeAnythingOpens) {
    bool touched = false;
    // Both callbacks set touched, so touched staying false proves the refusal comes before either
    // is called.
    const ShareTarget target([&](const QUrl&) { return touched = true; },
                             [&](const QString&) { return touched = true; });
    EXPECT_THROW(target.share({"/nonexistent/tallyra.db"}), AppError);
    // An empty path list is refused the same way.
    EXPECT_THROW(target.share({}), AppError);
    EXPECT_FALSE(touched);
}
