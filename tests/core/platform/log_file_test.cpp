/*
 * Tests the masking of log text and the rotating log file. maskSecrets is checked against a table
 * of raw lines and the form they must be logged in. A RotatingLogFile is written far past its size
 * limit to check that it rotates into numbered copies without losing or repeating lines.
 * installLogFile routes Qt category logging through the file, with masking, until it is given
 * nullptr.
 */
#include "core/platform/log_file.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>

namespace ledgra {
namespace {

// Returns an empty string when the file cannot be opened.
QString readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST(MaskSecrets, HidesWhatMustNotLeaveTheShop) {
    struct Case {
        const char* line;
        const char* logged;
    };
    // Phone digits become bullets except the last three, and spaces and the plus sign go too. For
    // example, +20 10 1234 5678 has 12 digits and gives 9 bullets followed by 678.
    const Case cases[] = {
        // phone numbers keep their last three digits, however they are written
        {"customer phone 01012345678 matched", "customer phone ••••••••678 matched"},
        {"calling +20 10 1234 5678", "calling •••••••••678"},
        // a labelled secret loses its value
        {"PIN 1234 refused", "PIN *** refused"},
        {"pin=987654", "pin=***"},
        {"pairing key: a1b2c3d4", "pairing key: ***"},
        {"password=\"open sesame\" sent", "password=*** sent"},
        {"رمز الدخول: 4821", "رمز الدخول: ***"},
        // what support needs stays readable
        {"PIN changed for user 3", "PIN changed for user 3"},
        {"sale RST-000006 posted at 2026-12-18T01:40:00.123 total 1225.42", "sale RST-000006 posted at 2026-12-18T01:40:00.123 total 1225.42"},
        {"printed 3 copies", "printed 3 copies"},
        {"daily backup: \"backup_20261218093000.db\"", "daily backup: \"backup_20261218093000.db\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(maskSecrets(QString::fromUtf8(c.line)), QString::fromUtf8(c.logged)) << c.line;
}

TEST(RotatingLogFile, KeepsTheNewestLinesInAFixedNumberOfFiles) {
    QTemporaryDir dir;
    // Limits of 1024 bytes per file and 3 files in all. Each line written is 9 + 90 characters
    // plus a newline, so 100 bytes, and 100 lines force many rotations.
    RotatingLogFile log(dir.filePath(QStringLiteral("logs/tallyra.log")), {1024, 3});
    const QString filler(90, u'x');
    // Zero-padded to three digits, so the line number always sits at characters 5–7.
    for (int i = 0; i < 100; ++i) log.write(QStringLiteral("line %1 ").arg(i, 3, 10, QChar(u'0')) + filler);

    const QStringList files = QDir(dir.filePath(QStringLiteral("logs"))).entryList(QDir::Files, QDir::Name);
    // Only the current file and copies 1 and 2 survive: older copies are dropped, not kept beyond
    // the limit.
    EXPECT_EQ(files, (QStringList{"tallyra.1.log", "tallyra.2.log", "tallyra.log"}));
    for (const QString& name : files)
        EXPECT_LE(QFile(dir.filePath(QStringLiteral("logs/") + name)).size(), 1024) << name.toStdString();
    // The current file ends with the last line; each older copy holds the lines just before.
    EXPECT_TRUE(readAll(log.path()).endsWith(QStringLiteral("line 099 ") + filler + u'\n'));
    const QStringList current = RotatingLogFile::lastLines(log.path(), 100);
    const QStringList previous = RotatingLogFile::lastLines(log.pathOfCopy(1), 100);
    ASSERT_FALSE(current.isEmpty());
    ASSERT_FALSE(previous.isEmpty());
    EXPECT_EQ(previous.last().left(8).mid(5).toInt() + 1, current.first().left(8).mid(5).toInt());
    // lastLines strips the trailing newline, and the last of the last two lines is the final
    // write.
    EXPECT_EQ(RotatingLogFile::lastLines(log.path(), 2).last(), QStringLiteral("line 099 ") + filler);
}

// Info is enabled for this category, so qCInfo reaches the handler.
Q_LOGGING_CATEGORY(lcLogFileTest, "tallyra.test", QtInfoMsg)

TEST(RotatingLogFile, TheInstalledHandlerWritesMaskedMessagesWithTheirCategory) {
    QTemporaryDir dir;
    RotatingLogFile log(dir.filePath(QStringLiteral("tallyra.log")));
    // Only the two messages between install and uninstall may land in the file. The one after
    // installLogFile(nullptr) must not, hence exactly two lines.
    installLogFile(&log);
    qCInfo(lcLogFileTest) << "payment from 01098765432 taken";
    qCWarning(lcLogFileTest) << "PIN 5555 refused";
    installLogFile(nullptr);
    qCInfo(lcLogFileTest) << "after the file was taken away";

    const QStringList lines = RotatingLogFile::lastLines(log.path(), 10);
    ASSERT_EQ(lines.size(), 2);
    // Each line carries a level letter and the category before the masked message. The text in
    // front of that is not checked here.
    EXPECT_TRUE(lines[0].contains(QStringLiteral(" I tallyra.test: payment from ••••••••432 taken"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].contains(QStringLiteral(" W tallyra.test: PIN *** refused"))) << lines[1].toStdString();
}

}  // namespace
}  // namespace ledgra
