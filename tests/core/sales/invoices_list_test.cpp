#include "core/customers/customers_dao.h"
#include "core/sales/invoice_search.h"
#include "core/sales/invoices_dao.h"
#include "core/settings/settings_dao.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

using namespace ledgra;
using ledgra::test::TempDatabase;

namespace {

const QDateTime kDay = QDateTime::fromSecsSinceEpoch(1'741'334'400);  // 2025-03-07 08:00 UTC

class InvoicesListTest : public ::testing::Test {
protected:
    std::int64_t invoice(const QString& number, qint64 minute, std::optional<std::int64_t> customer = std::nullopt,
                         bool deleted = false) {
        return t->invoicesDao().insertInvoice(InvoicesCompanion()
                                                  .set(&Invoice::invoiceNumber, number)
                                                  .set(&Invoice::customerId, customer)
                                                  .set(&Invoice::userId, std::int64_t{1})
                                                  .set(&Invoice::subtotal, std::int64_t{100})
                                                  .set(&Invoice::total, std::int64_t{100})
                                                  .set(&Invoice::paidAmount, std::int64_t{100})
                                                  .set(&Invoice::paymentMethod, QString("cash"))
                                                  .set(&Invoice::status, QString("paid"))
                                                  .set(&Invoice::isDeleted, deleted)
                                                  .set(&Invoice::createdAt, kDay.addSecs(minute * 60)));
    }
    static QStringList numbers(const std::vector<Invoice>& rows) {
        QStringList out;
        for (const auto& r : rows) out << r.invoiceNumber;
        return out;
    }
    // Every page of a filter, walked by cursor.
    QStringList walk(const InvoiceListFilter& filter, int pageSize) {
        QStringList out;
        std::optional<InvoicePageCursor> after;
        for (;;) {
            const auto page = t->invoicesDao().listPage(filter, after, pageSize);
            out << numbers(page);
            if (static_cast<int>(page.size()) < pageSize) return out;
            after = InvoicesDao::cursorOf(page.back());
        }
    }

    TempDatabase t;
};

}  // namespace

TEST_F(InvoicesListTest, PagesRunNewestFirstWithoutGapsOrRepeats) {
    // Three invoices share one second: the id orders them.
    invoice("A-1", 0);
    invoice("A-2", 5);
    invoice("A-3", 5);
    invoice("A-4", 5);
    invoice("A-5", 9, std::nullopt, true);  // marked deleted: never listed
    invoice("A-6", 12);
    const QStringList all{"A-6", "A-4", "A-3", "A-2", "A-1"};
    for (int size : {1, 2, 3, 5, 50}) EXPECT_EQ(walk({}, size), all) << size;
}

TEST_F(InvoicesListTest, SearchFindsByNumberAndByCustomer) {
    auto& customers = t->customersDao();
    const auto mona = customers.saveCustomerProfile("منى سالم", {"01001112222"}, {"شارع النيل"});
    const auto sami = customers.saveCustomerProfile("سامي", {"01223334444"}, {});
    t->settingsDao().setValue("invoice_prefix", "TLR-");
    invoice("TLR-000041", 1, sami);
    invoice("TLR-000042", 2);
    invoice("TLR-000043", 3, mona);
    invoice("TLR-000044", 4, mona);
    invoice("OLD-42", 5);

    struct Case {
        const char* typed;
        QStringList found;
    };
    const std::vector<Case> cases{
        {"", {"OLD-42", "TLR-000044", "TLR-000043", "TLR-000042", "TLR-000041"}},
        {"TLR-000042", {"TLR-000042"}},
        {"42", {"TLR-000042"}},  // the digits, written the shop's way
        {"  42 ", {"TLR-000042"}},
        {"OLD-42", {"OLD-42"}},
        {"منى", {"TLR-000044", "TLR-000043"}},
        {"النيل", {"TLR-000044", "TLR-000043"}},  // the customer's address
        {"3334", {"TLR-000041"}},                 // part of the customer's phone
        {"TLR-0000", {}},                         // a number is found whole, not by a part
        {"x' OR 'a'='a", {}},
    };
    for (const auto& c : cases) {
        const auto filter = invoiceSearchFilter(*t, QString::fromUtf8(c.typed));
        EXPECT_EQ(walk(filter, 2), c.found) << c.typed;
    }
}

TEST_F(InvoicesListTest, LookupsByNumberAndByDay) {
    invoice("N-1", 0);
    const auto newer = invoice("N-1", 30);
    invoice("N-2", 60, std::nullopt, true);
    auto& dao = t->invoicesDao();
    EXPECT_EQ(dao.getByNumber("N-1")->id, newer);  // the newest of a repeated number
    EXPECT_FALSE(dao.getByNumber(" N-1"));         // exactly as typed
    EXPECT_FALSE(dao.getByNumber("N-2"));          // marked deleted
    EXPECT_EQ(numbers(dao.getByDateRange(kDay, kDay.addSecs(30 * 60))), QStringList({"N-1", "N-1"}));
    EXPECT_TRUE(dao.getByDateRange(kDay.addSecs(1), kDay.addSecs(29 * 60)).empty());
}

// A filter's page takes its ids from the indexes first: the order stays newest
// first by time then id, an invoice found both by number and by customer is
// listed once, deleted ones never, and pages meet without gaps or repeats.
TEST_F(InvoicesListTest, FilteredPagesKeepTheOrderAcrossCustomersAndNumbers) {
    const std::int64_t a = 7, b = 8, c = 9;
    invoice("F-1", 0, a);
    invoice("F-2", 3, b);
    invoice("F-3", 3, a);  // the same minute as F-2: the id orders them
    invoice("F-4", 3, c);  // a customer not searched for
    invoice("F-5", 4, std::nullopt);
    invoice("F-6", 6, b, true);  // marked deleted
    invoice("F-7", 8, a);        // its number is searched too
    invoice("F-8", 9, b);
    invoice("F-9", 2, std::nullopt);

    struct Case {
        QStringList numbers;
        std::vector<std::int64_t> customers;
        QStringList found;
    };
    const std::vector<Case> cases{
        {{}, {a, b}, {"F-8", "F-7", "F-3", "F-2", "F-1"}},
        {{"F-7", "F-9"}, {a}, {"F-7", "F-3", "F-9", "F-1"}},
        {{"F-5", "F-6"}, {}, {"F-5"}},
        {{}, {c}, {"F-4"}},
        {{"none"}, {42}, {}},
    };
    for (const auto& c : cases) {
        InvoiceListFilter filter;
        filter.all = false;
        filter.numbers = c.numbers;
        filter.customerIds = c.customers;
        for (int size : {1, 2, 3, 50}) EXPECT_EQ(walk(filter, size), c.found) << c.numbers.join(',').toStdString() << " page " << size;
    }
}
