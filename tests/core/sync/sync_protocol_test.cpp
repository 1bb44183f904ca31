/*
 * Unit checks for the sync helpers, with no server running. They cover which peer addresses get an
 * answer, how free text becomes a file name, how a port string is read, and how pairing keys are
 * made, normalised and compared. Each table-driven test streams its input on failure, so the
 * failing case is named in the output.
 */
#include "core/sync/sync_protocol.h"

#include <gtest/gtest.h>

using namespace ledgra::sync;

TEST(SyncPeers, OnlyPrivateNetworksAreAnswered) {
    struct Case {
        const char* address;
        bool answered;
    };
    // The expected answers: loopback, 10/8, 172.16 to 172.31, 192.168/16 and 169.254/16 are
    // answered. The neighbours just outside each range (172.15, 172.32, 192.169), public and
    // 100.64 addresses, and IPv6 other than ::1 are not. IPv4-mapped IPv6 follows its embedded
    // address, and empty or unparsable text is refused.
    const Case cases[] = {
        {"127.0.0.1", true},
        {"127.8.9.10", true},
        {"::1", true},
        {"10.0.0.7", true},
        {"10.255.255.255", true},
        {"172.16.0.1", true},
        {"172.31.255.254", true},
        {"172.32.0.1", false},
        {"172.15.255.255", false},
        {"192.168.1.10", true},
        {"192.169.1.10", false},
        {"169.254.3.4", true},
        {"8.8.8.8", false},
        {"100.64.0.1", false},
        {"::ffff:192.168.1.5", true},
        {"::ffff:8.8.4.4", false},
        {"2001:db8::1", false},
        {"fe80::1", false},
        {"", false},
        {"not an address", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isPrivatePeer(QString::fromLatin1(c.address)), c.answered) << c.address;
}

TEST(SyncNames, SafeFileNames) {
    struct Case {
        QString text;
        QString expected;
    };
    // The expected names show spaces trimmed then turned into underscores, runs of underscores
    // collapsed, and path separators flattened. Leading and trailing '-', '_' and '.' are
    // stripped, and non-ASCII letters are dropped, so the Arabic name keeps only "JPG". When
    // nothing is left, the fallback is returned.
    const Case cases[] = {
        {QStringLiteral("صورة المنتج.JPG"), QStringLiteral("JPG")},
        {QStringLiteral("  tea cup.png "), QStringLiteral("tea_cup.png")},
        {QStringLiteral("a___b"), QStringLiteral("a_b")},
        {QStringLiteral("../../etc/passwd"), QStringLiteral("etc_passwd")},
        {QStringLiteral("..."), QStringLiteral("fallback")},
        {QString(), QStringLiteral("fallback")},
        {QStringLiteral("-_.x-_."), QStringLiteral("x")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(safeFileName(c.text, QStringLiteral("fallback")), c.expected) << c.text.toStdString();
}

// Surrounding spaces are tolerated, while non-numbers, empty text, 0 and values above 65535 such
// as 70000 all give 8787.
TEST(SyncNames, PortsFallBackTo8787) {
    EXPECT_EQ(portOf(QStringLiteral(" 9000 ")), 9000);
    EXPECT_EQ(portOf(QStringLiteral("abc")), 8787);
    EXPECT_EQ(portOf(QString()), 8787);
    EXPECT_EQ(portOf(QStringLiteral("70000")), 8787);
    EXPECT_EQ(portOf(QStringLiteral("0")), 8787);
}

TEST(SyncKeys, KeysAreRandomTypedLooselyAndComparedWhole) {
    const QString a = newPairingKey();
    const QString b = newPairingKey();
    EXPECT_EQ(a.size(), 32);
    EXPECT_NE(a, b);
    const QString grouped = groupedPairingKey(a);
    // 39 is the 32 key characters plus seven separators added by grouping.
    EXPECT_EQ(grouped.size(), 39);
    // Typed in groups, with spaces or in capitals, it is the same key.
    EXPECT_EQ(normalizedPairingKey(grouped), a.toLatin1());
    // Upper case and spaces in place of the dashes still normalise to the original key.
    EXPECT_EQ(normalizedPairingKey(grouped.toUpper().replace(u'-', u' ')), a.toLatin1());
    // A key one character short normalises to empty, and so does one with a 32nd character of 'g',
    // so the right length alone is not enough.
    EXPECT_TRUE(normalizedPairingKey(a.left(31)).isEmpty());
    EXPECT_TRUE(normalizedPairingKey(a.left(31) + u'g').isEmpty());

    EXPECT_TRUE(sameKey(a.toLatin1(), a.toLatin1()));
    EXPECT_FALSE(sameKey(a.toLatin1(), b.toLatin1()));
    // A prefix or an extended copy of the key must not match, so the whole key is compared, not a
    // common part.
    EXPECT_FALSE(sameKey(a.toLatin1(), a.toLatin1().left(31)));
    EXPECT_FALSE(sameKey(a.toLatin1(), a.toLatin1() + 'a'));
    EXPECT_FALSE(sameKey(a.toLatin1(), {}));
    EXPECT_FALSE(sameKey({}, {}));  // a primary without a key lets nobody in
}
