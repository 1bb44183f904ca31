/*
 * Tests AboutViewModel. readFacts must add the database file to its -wal journal, keep only the
 * last kLogLines lines of the log, and report -1 with no lines for an empty folder. sizeText
 * formats byte counts in the matching unit. The support text stays empty until load has emitted
 * loaded. The last test points the documents folder at a temporary directory and resets the
 * overrides before it ends.
 */
#include "settings/about_view_model.h"

#include "core/platform/app_environment.h"
#include "core/platform/app_version.h"
#include "core/platform/log_file.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace ledgra {
namespace {

// An ASSERT inside a void helper returns only from the helper, so the calling test carries on.
void writeBytes(const QString& path, qint64 size) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(size, 'x'));
}

TEST(AboutViewModel, ReadsTheDatabaseWithItsJournalAndTheLogTail) {
    QTemporaryDir data;
    const QString database = data.filePath(QStringLiteral("tallyra.db"));
    writeBytes(database, 300000);
    writeBytes(database + QStringLiteral("-wal"), 50000);
    RotatingLogFile log(logFilePath(data.path()));
    // Writing five more lines than are kept means the first five must be dropped.
    for (int i = 1; i <= AboutViewModel::kLogLines + 5; ++i) log.write(QStringLiteral("line %1").arg(i));

    const AboutViewModel::Facts facts = AboutViewModel::readFacts(data.path(), database);
    // 300000 bytes of database plus 50000 bytes of journal gives 350000.
    EXPECT_EQ(facts.databaseBytes, 350000);
    EXPECT_EQ(facts.logFile, data.filePath(QStringLiteral("logs/tallyra.log")));
    ASSERT_EQ(facts.lastLogLines.size(), AboutViewModel::kLogLines);
    EXPECT_EQ(facts.lastLogLines.first(), QStringLiteral("line 6"));
    // The kept lines stay in file order, ending with the last line written.
    EXPECT_EQ(facts.lastLogLines.last(), QStringLiteral("line %1").arg(AboutViewModel::kLogLines + 5));

    // A folder without a database or log says so instead of inventing figures.
    QTemporaryDir empty;
    const auto none = AboutViewModel::readFacts(empty.path(), empty.filePath(QStringLiteral("tallyra.db")));
    // -1 marks a database that is absent, which is distinct from a file of zero bytes.
    EXPECT_EQ(none.databaseBytes, -1);
    EXPECT_TRUE(none.lastLogLines.isEmpty());
}

TEST(AboutViewModel, SizesReadInTheirUnitWithWesternDigits) {
    // 512/1024 gives 0.5 KB; 350000/1024 is 341.796…, shown as 341.8; 5 MiB plus 512 KiB is 5.5
    // MB; gigabytes are shown with two decimals.
    const std::pair<qint64, const char*> cases[] = {
        {-1, "غير متاح"},
        {512, "0.5 ك.ب"},
        {350000, "341.8 ك.ب"},
        {5 * 1024 * 1024 + 1024 * 512, "5.5 م.ب"},
        {3LL * 1024 * 1024 * 1024, "3.00 ج.ب"},
    };
    for (const auto& [bytes, text] : cases) EXPECT_EQ(AboutViewModel::sizeText(bytes), QString::fromUtf8(text)) << bytes;
}

TEST(AboutViewModel, TheSupportTextHoldsTheVersionPathsAndLogOnceLoaded) {
    QTemporaryDir home;
    // If an assertion fails before the end, resetOverrides is never reached.
    AppEnvironment::overrideDocumentsDir(home.path());
    AboutViewModel vm;
    EXPECT_TRUE(vm.supportText().isEmpty());
    QSignalSpy loaded(&vm, &AboutViewModel::loaded);
    vm.load();
    // load finishes asynchronously, so the test waits up to 10 s for loaded.
    ASSERT_TRUE(loaded.wait(10000));
    const QString text = vm.supportText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Tallyra ") + appVersion())) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("data folder: ") + vm.dataFolder())) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("log: ") + vm.logFile())) << text.toStdString();
    EXPECT_EQ(vm.dataFolder(), home.path());
    AppEnvironment::resetOverrides();
}

}  // namespace
}  // namespace ledgra
