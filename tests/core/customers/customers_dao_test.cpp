#include "core/audit/audit_log_dao.h"
#include "core/auth/users_dao.h"
#include "core/customers/customers_dao.h"
#include "core/customers/phone_number.h"
#include "core/database/table_ops.h"
#include "support/temp_database.h"
#include "support/wait.h"

#include <gtest/gtest.h>

using namespace ledgra;
using ledgra::test::TempDatabase;

namespace {

std::vector<CustomerPhone> allPhoneRows(AppDatabase& db, std::int64_t customerId) {
    return db::selectRows<CustomerPhone>(db.connection(), "customer_id = ?", {customerId}, "id");
}

QStringList phonesOf(const CustomerContactBundle& b) {
    QStringList out;
    for (const auto& p : b.phones) out << p.phone;
    return out;
}

QStringList addressesOf(const CustomerContactBundle& b) {
    QStringList out;
    for (const auto& a : b.addresses) out << a.address;
    return out;
}

QStringList namesOf(const std::vector<CustomerContactBundle>& bundles) {
    QStringList out;
    for (const auto& b : bundles) out << b.customer.name;
    return out;
}

}  // namespace

TEST(PhoneNumber, NormalizesToDigits) {
    struct Case {
        const char* typed;
        const char* digits;
    };
    for (const auto& c : {Case{"0100 123 4567", "01001234567"}, Case{"٠١٠٠١٢٣٤٥٦٧", "01001234567"},
                          Case{"+20 (100) 123-4567", "201001234567"}, Case{"٠١٠ 12-٣٤", "0101234"},
                          Case{"۰۱۲۳", ""},  // Extended Arabic-Indic digits are dropped
                          Case{"هاتف", ""}, Case{"", ""}, Case{"ext. 9", "9"}}) {
        EXPECT_EQ(normalizePhone(QString::fromUtf8(c.typed)), QString::fromUtf8(c.digits)) << c.typed;
    }
}

TEST(CustomersDao, UniqueCleanTrimsDropsBlanksAndExactRepeats) {
    EXPECT_EQ(CustomersDao::uniqueClean({" 0100 ", "", "0100", "  ", "0111", "01 00"}),
              (QStringList{"0100", "0111", "01 00"}));
}

// Three fields with one number (once padded) and an empty one store one primary row.
TEST(CustomersDao, ProfileSaveStoresCleanedContactsWithTheFirstAsMain) {
    TempDatabase t;
    auto& dao = t->customersDao();
    const auto id = dao.saveCustomerProfile("  أحمد علي ", {" 0100 ", "0100", ""}, {"شارع النيل", "", "مدينة نصر"},
                                            std::nullopt, QString("  "));
    const auto bundle = dao.getContactBundle(id);
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->customer.name, "أحمد علي");
    EXPECT_EQ(bundle->customer.phone, std::optional<QString>("0100"));
    EXPECT_EQ(bundle->customer.address, std::optional<QString>("شارع النيل"));
    EXPECT_EQ(bundle->customer.notes, std::nullopt);
    ASSERT_EQ(bundle->phones.size(), 1u);
    EXPECT_TRUE(bundle->phones[0].isPrimary);
    EXPECT_EQ(bundle->phones[0].label, std::optional<QString>("رئيسي"));
    EXPECT_EQ(addressesOf(*bundle), (QStringList{"شارع النيل", "مدينة نصر"}));
    EXPECT_FALSE(bundle->addresses[1].isPrimary);
    EXPECT_EQ(bundle->addresses[1].label, std::nullopt);
}

// A second save marks the old rows deleted, makes the new first phone the main
// one, clears the e-mail and keeps balance and points.
TEST(CustomersDao, ProfileSaveReplacesContactRows) {
    TempDatabase t;
    auto& dao = t->customersDao();
    const auto id = dao.saveCustomerProfile("سارة", {"0100", "0111"}, {"الدقي"});
    t->connection().execute("UPDATE customers SET email = 'x@y.z', balance = 5000, loyalty_points = 7 WHERE id = ?",
                            {id});
    EXPECT_EQ(dao.saveCustomerProfile("سارة محمد", {"0111", "0122", "0100"}, {}, id, QString("عميلة دائمة")), id);

    const auto bundle = *dao.getContactBundle(id);
    EXPECT_EQ(phonesOf(bundle), (QStringList{"0111", "0122", "0100"}));
    EXPECT_EQ(bundle.primaryPhone(), std::optional<QString>("0111"));
    EXPECT_TRUE(bundle.addresses.empty());
    EXPECT_EQ(bundle.primaryAddress(), std::nullopt);
    EXPECT_EQ(bundle.customer.phone, std::optional<QString>("0111"));
    EXPECT_EQ(bundle.customer.address, std::nullopt);
    EXPECT_EQ(bundle.customer.email, std::nullopt);
    EXPECT_EQ(bundle.customer.balance, 5000);
    EXPECT_EQ(bundle.customer.loyaltyPoints, 7);
    EXPECT_EQ(bundle.customer.notes, std::optional<QString>("عميلة دائمة"));

    const auto rows = allPhoneRows(*t, id);
    ASSERT_EQ(rows.size(), 5u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(rows[i].isDeleted);
        EXPECT_FALSE(rows[i].isPrimary);
    }
    EXPECT_EQ(t->connection().queryInt("SELECT COUNT(*) FROM customer_addresses WHERE is_deleted = 0"), 0);
}

// A refused profile leaves nothing behind: not the customer, not a phone row.
TEST(CustomersDao, ARefusedProfileWritesNothing) {
    TempDatabase t;
    auto& dao = t->customersDao();
    const QString thirtyOne(31, u'1');
    struct Case {
        QString name;
        QStringList phones;
        QString message;
    };
    for (const auto& c : {Case{"  ", {"0100"}, "الاسم مطلوب"}, Case{QString(101, u'ا'), {}, "الاسم أطول من 100 حرفاً"},
                          Case{"كريم", {"0100", thirtyOne}, "رقم التليفون أطول من 30 حرفاً"}}) {
        try {
            dao.saveCustomerProfile(c.name, c.phones, {"عنوان"});
            ADD_FAILURE() << "saved " << c.message.toStdString();
        } catch (const ValidationError& e) {
            EXPECT_EQ(e.userMessage(), c.message);
        }
    }
    // A database failure half-way (the address rows) rolls back the customer and its phones.
    t->connection().exec(
        "CREATE TRIGGER refuse BEFORE INSERT ON customer_addresses BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    EXPECT_THROW(dao.saveCustomerProfile("كريم", {"0100"}, {"عنوان"}), DatabaseError);
    EXPECT_EQ(t->connection().queryInt("SELECT COUNT(*) FROM customers"), 0);
    EXPECT_EQ(t->connection().queryInt("SELECT COUNT(*) FROM customer_phones"), 0);
    EXPECT_THROW(dao.saveCustomerProfile("كريم", {}, {}, 42), AppError);  // no such customer
}

// Any phone the phone rows take also fits the customer's own copy of it.
TEST(CustomersDao, AThirtyCharacterMainPhoneIsSaved) {
    TempDatabase t;
    const QString longest(CustomersDao::phoneMaxLength(), u'٥');
    EXPECT_EQ(CustomersDao::phoneMaxLength(), 30);
    const auto id = t->customersDao().saveCustomerProfile("مازن", {longest}, {});
    EXPECT_EQ(t->customersDao().getById(id)->phone, std::optional<QString>(longest));
    EXPECT_EQ(CustomersDao::phoneProblem(longest), "");
}

TEST(CustomersDao, GetByPhoneComparesWholeDigits) {
    TempDatabase t;
    auto& dao = t->customersDao();
    const auto ahmed = dao.saveCustomerProfile("أحمد", {"0100 123 4567", "0122-333-4444"}, {});
    const auto mona = dao.saveCustomerProfile("منى", {"0155 000 1111"}, {});
    struct Case {
        const char* typed;
        std::optional<std::int64_t> found;
    };
    for (const auto& c : {Case{"٠١٠٠١٢٣٤٥٦٧", ahmed}, Case{"01001234567", ahmed}, Case{"01223334444", ahmed},
                          Case{"+20 100 123 4567", std::nullopt}, Case{"0100123", std::nullopt},
                          Case{"01550001111", mona}, Case{"بدون", std::nullopt}, Case{"", std::nullopt}}) {
        const auto found = dao.getByPhone(QString::fromUtf8(c.typed));
        EXPECT_EQ(found ? std::optional(found->id) : std::nullopt, c.found) << c.typed;
    }
    // The customer's own phone column counts even without phone rows.
    const auto legacy = dao.insertCustomer(CustomersCompanion()
                                               .set(&Customer::name, QString("قديم"))
                                               .set(&Customer::phone, std::optional<QString>("0177 7")));
    EXPECT_EQ(dao.getByPhone("01777")->id, legacy);
}

TEST(CustomersDao, SearchMatchesNamesAddressesAndPhoneDigits) {
    TempDatabase t;
    auto& dao = t->customersDao();
    dao.saveCustomerProfile("يوسف", {"0100 111 2222", "0122-345-6789"}, {"المعادي", "شارع 9"});
    dao.saveCustomerProfile("Bassem", {"01555"}, {"الزمالك"});
    dao.saveCustomerProfile("أمل", {}, {});
    struct Case {
        const char* query;
        QStringList names;
    };
    for (const auto& c : {Case{"", {"Bassem", "أمل", "يوسف"}}, Case{"  ", {"Bassem", "أمل", "يوسف"}},
                          Case{"3456", {"يوسف"}},              // middle of the second phone, stored with dashes
                          Case{"٣٤٥٦", {"يوسف"}},              // typed in Arabic-Indic digits
                          Case{"شارع", {"يوسف"}},              // a further address row
                          Case{"bassem", {}},                  // case-sensitive
                          Case{"%", {}}, Case{"_", {}},        // no wildcards
                          Case{"' OR 'a'='a' --", {}},         // text, never SQL
                          Case{"أم", {"أمل"}}, Case{"الزمالك", {"Bassem"}}}) {
        EXPECT_EQ(namesOf(dao.searchContactBundles(QString::fromUtf8(c.query))), c.names) << c.query;
    }
    const auto bundles = dao.searchContactBundles("يوسف");
    ASSERT_EQ(bundles.size(), 1u);
    EXPECT_EQ(phonesOf(bundles[0]), (QStringList{"0100 111 2222", "0122-345-6789"}));
    EXPECT_EQ(addressesOf(bundles[0]), (QStringList{"المعادي", "شارع 9"}));
    EXPECT_EQ(bundles[0], *dao.getContactBundle(bundles[0].customer.id));
}

namespace {

// search and matchingIds answer from memory; searchContactBundles reads the
// tables. They must list the same customers, with the same name, phone and
// balance and in the same order, after every kind of write, including writes
// inside a transaction, a rollback and a commit by another connection.
void expectInStepWithTheTables(CustomersDao& dao, const QStringList& queries, const char* step) {
    for (const QString& q : queries) {
        std::vector<CustomerSummary> fromTables;
        for (const auto& b : dao.searchContactBundles(q))
            fromTables.push_back({b.customer.id, b.customer.name, b.customer.phone, b.customer.balance});
        EXPECT_EQ(dao.search(q), fromTables) << step << ": " << q.toStdString();
        std::vector<std::int64_t> ids;
        for (const auto& row : fromTables) ids.push_back(row.id);
        std::sort(ids.begin(), ids.end());
        if (!q.trimmed().isEmpty()) {
            EXPECT_EQ(dao.matchingIds(q, 1000), ids) << step << ": " << q.toStdString();
        }
    }
}

const QStringList kInStepQueries{"", "3456", "٣٤٥٦", "شارع", "bassem", "Bassem", "%", "أم", "الزمالك", "0",
                                 "01555", "يوسف", "نادر", "المعادي\x1F" "شارع", "ي", "٠١٢٢", "جديد", "2222",
                                 "7777", "0177 7777", "Z"};

}  // namespace

TEST(CustomersDao, SearchesFromMemoryStayInStepWithTheTables) {
    TempDatabase t;
    auto& dao = t->customersDao();
    const auto yousef = dao.saveCustomerProfile("يوسف", {"0100 111 2222", "0122-345-6789"}, {"المعادي", "شارع 9"});
    const auto bassem = dao.saveCustomerProfile("Bassem", {"01555"}, {"الزمالك"});
    dao.saveCustomerProfile("أمل", {}, {});
    // Names whose order differs between UTF-16 units and the code points
    // SQLite compares: a letter above U+FFFF sorts after U+FF3A.
    dao.saveCustomerProfile(QString::fromUtf8("Z\U0001D400"), {}, {});
    dao.saveCustomerProfile(QString::fromUtf8("Z\uFF3A"), {}, {});
    dao.saveCustomerProfile("Zed", {}, {});
    const auto expectInStep = [&](const char* step) { expectInStepWithTheTables(dao, kInStepQueries, step); };
    expectInStep("first");

    dao.saveCustomerProfile("يوسف جديد", {"0199 999"}, {"الدقي"}, yousef);  // name and contacts replaced
    expectInStep("profile edited");
    dao.adjustBalance(bassem, 500);
    expectInStep("balance changed");
    t->connection().execute("UPDATE customers SET name = 'نادر' WHERE id = ?", {bassem});  // a raw write
    expectInStep("renamed by a plain statement");
    t->connection().execute("UPDATE customers SET is_deleted = 1 WHERE id = ?", {yousef});
    expectInStep("deleted");
    // A phone row added and then removed without touching the customer's own row.
    const auto extra = db::insertRow(t->connection(), CustomerPhonesCompanion()
                                                          .set(&CustomerPhone::customerId, bassem)
                                                          .set(&CustomerPhone::phone, QString("0177 7777"))
                                                          .set(&CustomerPhone::isPrimary, false)
                                                          .set(&CustomerPhone::isDeleted, false));
    expectInStep("phone row added");
    EXPECT_EQ(dao.matchingIds("7777", 10), std::vector<std::int64_t>{bassem});
    t->connection().execute("DELETE FROM customer_phones WHERE id = ?", {extra});
    expectInStep("phone row removed for good");

    {
        db::Transaction tx(t->connection());
        dao.saveCustomerProfile("جديد", {"0123 4567"}, {});
        expectInStep("inside a transaction");  // the uncommitted customer is visible to this connection
    }  // rolled back
    expectInStep("rolled back");
    EXPECT_TRUE(dao.matchingIds("جديد", 10).empty());

    {
        db::Connection other(t.path());
        other.execute("UPDATE customers SET name = 'جديد آخر' WHERE id = ?", {bassem});
    }
    expectInStep("another connection");
    EXPECT_EQ(dao.matchingIds("جديد", 10), std::vector<std::int64_t>{bassem});

    EXPECT_EQ(dao.matchingIds("0", 1).size(), 1u);  // the limit holds
    EXPECT_TRUE(dao.matchingIds("   ", 10).empty());
}

// Read on the worker, the copy starts from the moment it was asked for: what
// this connection writes while it is read, and what another connection
// commits meanwhile, are in it once it answers; until then the tables answer.
TEST(CustomersDao, CopyReadOnTheWorkerTakesInTheWritesMadeMeanwhile) {
    TempDatabase t;
    auto& dao = t->customersDao();
    const auto yousef = dao.saveCustomerProfile("يوسف", {"0100 111 2222"}, {"المعادي"});
    const auto bassem = dao.saveCustomerProfile("Bassem", {"01555"}, {"الزمالك"});
    dao.saveCustomerProfile("أمل", {}, {});
    const auto expectInStep = [&](const char* step) { expectInStepWithTheTables(dao, kInStepQueries, step); };

    dao.readMatchIndexInBackground();  // the worker's snapshot is taken here
    dao.saveCustomerProfile("يوسف جديد", {"0199 999"}, {"شارع 9"}, yousef);
    dao.adjustBalance(bassem, 700);
    dao.saveCustomerProfile("جديد", {"0123 4567"}, {});
    expectInStep("while the copy is read");
    ASSERT_TRUE(test::waitUntil([&] { return dao.matchIndexReady(); }));
    expectInStep("copy in, with the writes made meanwhile");

    // Another connection's commit has the copy read again, on the worker too.
    {
        db::Connection other(t.path());
        other.execute("UPDATE customers SET name = 'نادر' WHERE id = ?", {bassem});
    }
    EXPECT_FALSE(dao.matchIndexReady());
    expectInStep("another connection, copy being read again");
    {
        db::Connection other(t.path());  // committed while that read runs
        other.execute("UPDATE customers SET is_deleted = 1 WHERE id = ?", {yousef});
    }
    ASSERT_TRUE(test::waitUntil([&] { return dao.matchIndexReady(); }));
    expectInStep("another connection, copy in again");
    EXPECT_TRUE(dao.matchingIds("يوسف", 10).empty());
}

// Closing the file (as a restore does before it swaps it) waits for a read
// on the worker; the file opened again is read afresh.
TEST(CustomersDao, ClosingTheFileStopsTheReadOnTheWorker) {
    TempDatabase t;
    auto& dao = t->customersDao();
    dao.saveCustomerProfile("يوسف", {"0100 111 2222"}, {});
    dao.readMatchIndexInBackground();
    t->close();
    {
        // The file replaced while closed, as a restore does.
        db::Connection other(t.path());
        other.execute("UPDATE customers SET name = 'نادر'");
    }
    ASSERT_TRUE(test::waitUntil([&] { return dao.matchIndexReady(); }));
    EXPECT_TRUE(dao.search("يوسف").empty());
    ASSERT_EQ(dao.search("نادر").size(), 1u);
    expectInStepWithTheTables(dao, kInStepQueries, "reopened");
}

TEST(CustomersDao, UpsertDeliveryCustomerFindsOrCreatesByPhone) {
    TempDatabase t;
    auto& dao = t->customersDao();
    const auto id = dao.saveCustomerProfile("هالة", {"0100"}, {"الهرم"}, std::nullopt, QString("VIP"));

    const auto known = dao.upsertDeliveryCustomer(" فيصل ", " ", "٠١٠٠");
    EXPECT_EQ(known.customer.id, id);
    EXPECT_EQ(known.customer.name, "هالة");
    EXPECT_EQ(known.customer.notes, std::optional<QString>("VIP"));
    EXPECT_EQ(addressesOf(known), (QStringList{"فيصل", "الهرم"}));
    EXPECT_EQ(known.primaryAddress(), std::optional<QString>("فيصل"));
    EXPECT_EQ(phonesOf(known), (QStringList{"٠١٠٠", "0100"}));

    const auto created = dao.upsertDeliveryCustomer("المنيل", "", "0199");
    EXPECT_NE(created.customer.id, id);
    EXPECT_EQ(created.customer.name, "عميل 0199");
    EXPECT_EQ(dao.upsertDeliveryCustomer("", "", "").customer.name, "عميل دليفري");
}

// A payment is capped at the balance and written with its audit entry naming the user.
TEST(CustomersDao, PaymentPaysTheBalanceDownWithItsAuditEntry) {
    TempDatabase t;
    auto& dao = t->customersDao();
    auto user = [&](const char* role) {
        return t->usersDao().insertUser(UsersCompanion()
                                            .set(&User::name, QString::fromUtf8(role))
                                            .set(&User::pinCode, QString("not-a-pin"))
                                            .set(&User::role, QString::fromUtf8(role)));
    };
    user("admin");
    const auto cashier = user("cashier");
    ASSERT_EQ(user("manager"), 3);
    const auto id = dao.saveCustomerProfile("أحمد", {"0100"}, {});
    dao.adjustBalance(id, 10000);

    EXPECT_EQ(dao.recordPayment(id, 2500, 3), 2500);
    EXPECT_EQ(dao.getById(id)->balance, 7500);
    EXPECT_EQ(dao.recordPayment(id, 15000, 3), 7500);  // an overpayment pays exactly the balance
    EXPECT_EQ(dao.getById(id)->balance, 0);

    const auto entries = t->auditLogDao().recent();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].action, audit::customerPayment);
    EXPECT_EQ(entries[0].entityType, "customer");
    EXPECT_EQ(entries[0].entityId, std::optional<std::int64_t>(id));
    EXPECT_EQ(entries[0].userId, std::optional<std::int64_t>(3));
    EXPECT_EQ(entries[0].details, std::optional<QString>("سداد من أحمد: 75.00 ج.م"));

    // Refused: nothing paid, nothing logged.
    dao.adjustBalance(id, 1000);
    EXPECT_THROW(dao.recordPayment(id, 0, 3), ValidationError);
    EXPECT_THROW(dao.recordPayment(id, -500, 3), ValidationError);
    EXPECT_THROW(dao.recordPayment(999, 500, 3), AppError);
    const auto settled = dao.saveCustomerProfile("منى", {}, {});
    EXPECT_THROW(dao.recordPayment(settled, 500, 3), AppError);
    EXPECT_THROW(dao.recordPayment(id, 500, cashier), AppError);  // a cashier takes no repayments
    // The audit entry failing takes the balance change back with it.
    t->connection().exec("CREATE TRIGGER refuse BEFORE INSERT ON audit_log BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    EXPECT_THROW(dao.recordPayment(id, 500, 3), DatabaseError);
    EXPECT_EQ(dao.getById(id)->balance, 1000);
    EXPECT_EQ(t->auditLogDao().recent().size(), 2u);
}
