/*
 * Tests the audit log DAO. recent returns at most a hundred entries ordered by their created_at
 * time, newest first. Each row keeps its optional user id and details. displayName maps stored
 * action codes to Arabic labels and falls back to readable text for codes it does not know.
 */
#include "core/audit/audit_log_dao.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

using namespace ledgra;
using ledgra::test::TempDatabase;

TEST(AuditLog, RecentReturnsTheHundredNewestNewestFirst) {
    TempDatabase t;
    auto& dao = t->auditLogDao();
    t->transaction([&] {
        // 105 entries with details zero-padded to six digits. The hundred newest are therefore ids
        // 105 down to 6.
        for (int i = 1; i <= 105; ++i)
            dao.log(audit::saleCompleted, "invoice", i, QString("TLR-%1").arg(i, 6, 10, QChar('0')), 1);
    });
    // An older entry written later must not count among the newest.
    t->connection().execute(
        "INSERT INTO audit_log (action, entity_type, entity_id, created_at) VALUES ('x', 'invoice', 0, 1000)");
    // The row inserted last has created_at 1000, older than all the others, so it falls outside
    // the hundred. This shows ordering by created_at, not by insertion.
    const auto rows = dao.recent();
    ASSERT_EQ(rows.size(), 100u);
    EXPECT_EQ(rows.front().entityId, std::optional<std::int64_t>(105));
    EXPECT_EQ(rows.back().entityId, std::optional<std::int64_t>(6));
    EXPECT_EQ(rows.front().details, std::optional<QString>("TLR-000105"));
}

TEST(AuditLog, EntriesCarryTheirUserOrNone) {
    TempDatabase t;
    auto& dao = t->auditLogDao();
    // Logged without a user argument, so userId stays empty. The amount 15000 shows as 150.00, so
    // it is kept in hundredths.
    const auto payment = dao.log(audit::customerPayment, "customer", 4, audit::customerPaymentDetails("أحمد", 15000));
    const auto sale = dao.log(audit::saleCompleted, "invoice", 9, QString("RST-000001"), 3);
    const auto rows = dao.recent();
    ASSERT_EQ(rows.size(), 2u);
    // Rows are matched by the ids log returned rather than by position in the list.
    for (const auto& row : rows) {
        if (row.id == payment) {
            EXPECT_FALSE(row.userId.has_value());
            EXPECT_EQ(row.details, std::optional<QString>("سداد من أحمد: 150.00 ج.م"));
        } else {
            EXPECT_EQ(row.id, sale);
            EXPECT_EQ(row.userId, std::optional<std::int64_t>(3));
        }
    }
}

TEST(AuditLog, DisplayNames) {
    EXPECT_EQ(audit::displayName("sale_completed"), "تم بيع فاتورة");
    EXPECT_EQ(audit::displayName("customer_payment"), "تسديد دفعة عميل");
    EXPECT_EQ(audit::displayName("refund_created"), "تم تسجيل مرتجع");
    // Codes without a label fall back to their own text, with underscores turned into spaces and
    // trimmed at the ends.
    EXPECT_EQ(audit::displayName("refund_completed"), "refund completed");
    EXPECT_EQ(audit::displayName("_odd_"), "odd");
}
