#pragma once

#include "core/database/app_database.h"
#include "core/database/tables/people_tables.h"
#include "customer_contact_bundle.h"
#include "customer_match_index.h"

#include <QStringList>
#include <memory>

namespace ledgra {

// What a list of customers shows of one.
struct CustomerSummary {
    std::int64_t id = 0;
    QString name;
    std::optional<QString> phone;
    std::int64_t balance = 0;
    bool operator==(const CustomerSummary&) const = default;
};

// Every read and write of customers and their phone and address rows.
// Money in cents; a positive balance is money the customer owes.
class CustomersDao {
public:
    explicit CustomersDao(AppDatabase& db) : m_db(db) {}
    ~CustomersDao();
    CustomersDao(const CustomersDao&) = delete;
    CustomersDao& operator=(const CustomersDao&) = delete;

    // Customers not marked deleted, in id order; the live form calls back now
    // and after every committed change to customers or their contacts.
    std::vector<Customer> all();
    // How many customers are not marked deleted (one COUNT, no rows read).
    std::int64_t count();
    Subscription watchAll(std::function<void(std::vector<Customer>)> onResult);
    // Deleted customers are returned too.
    std::optional<Customer> getById(std::int64_t id);
    // The first customer whose own phone, else whose phone row, has exactly the
    // digits of `phone` (normalizePhone); none for a text without digits.
    std::optional<Customer> getByPhone(const QString& phone);
    std::optional<CustomerContactBundle> getContactBundle(std::int64_t id);

    // Customers whose name, phone or address column, or one of whose address
    // rows, contains the trimmed query (case-sensitive), or whose phones
    // contain its digits; all of them for a blank query. Sorted by name, then
    // id. Answered from the in-memory copy (see matchingIds); while it cannot
    // answer, by one statement with the typed text bound as a parameter.
    std::vector<CustomerSummary> search(const QString& query);
    // The same matches, whole, with their contacts, always read from the
    // tables (three statements, whatever the number of matches).
    std::vector<CustomerContactBundle> searchContactBundles(const QString& query);
    // The ids of at most `limit` customers that `search` would list for a
    // query that is not blank (none for a blank one), lowest ids first.
    // Answered from an in-memory copy kept in step with every write.
    std::vector<std::int64_t> matchingIds(const QString& query, int limit);

    // From now on the in-memory copy is read whole on a worker, on a
    // read-only connection of its own, starting now: on 20,000 customers that
    // read takes longer than a frame. Until it is in, searches are answered
    // by the statements; writes made meanwhile are noted and read again once
    // it is in, and a commit by another connection meanwhile has it read
    // again. Without this call the copy is read on the caller's thread, when
    // first needed.
    void readMatchIndexInBackground();
    // True when the in-memory copy answers now: not while its read on the
    // worker runs, nor inside a transaction that changed customers. Starts
    // the read it needs, like a search.
    bool matchIndexReady();

    // Told by the database of every changed row of customers and of their
    // phone and address rows (also ones later rolled back: a row read again
    // is simply read as it stands), and when the file is closed.
    enum class ContactTable { phones, addresses };
    void noteChangedCustomer(std::int64_t id);
    void noteChangedContact(ContactTable table, std::int64_t rowid);
    // Makes the next match read every customer again.
    void forgetMatchedRows();
    void forgetMatchIndex();

    // Creates (no id) or updates the customer and replaces its phone and
    // address rows, all in one transaction: the first phone and address are the
    // main ones and are copied to the customer row. Balance, loyalty points and
    // creation time are never changed here; the e-mail is cleared. Returns the id.
    std::int64_t saveCustomerProfile(const QString& name, const QStringList& phones, const QStringList& addresses,
                                     std::optional<std::int64_t> id = std::nullopt,
                                     const std::optional<QString>& notes = std::nullopt);
    // Finds the customer by phone or creates one, makes the given phone and
    // address the main ones, and returns the fresh bundle.
    CustomerContactBundle upsertDeliveryCustomer(const QString& address, const QString& name, const QString& phone);

    std::int64_t insertCustomer(const CustomersCompanion& customer);
    // Adds `amount` to the balance in one statement. Returns the rows changed.
    int adjustBalance(std::int64_t customerId, std::int64_t amount);
    // A payment towards the balance: at most the balance is recorded, together
    // with the audit entry "customer_payment" naming `userId`, in one
    // transaction; the payment row puts the cash in the drawer of the user who
    // took it. Only a user who may manage customers, as stored now. Throws
    // (nothing written) for an amount of 0 or less or above the ceiling, an
    // unknown customer or a balance of 0 or less. Returns the cents recorded.
    std::int64_t recordPayment(std::int64_t customerId, std::int64_t amountCents, std::optional<std::int64_t> userId);
    // Cash one user took for customers' balances between `from` and `to` (both included).
    std::int64_t paymentsTakenBy(std::int64_t userId, const QDateTime& from, const QDateTime& to);

    // Trimmed, blanks dropped, exact repeats dropped, first-seen order.
    static QStringList uniqueClean(const QStringList& values);
    // The longest phone a customer may have, as its columns define it.
    static int phoneMaxLength();
    // Why this name or phone cannot be stored, in Arabic; empty when it can.
    static QString nameProblem(const QString& name);
    static QString phoneProblem(const QString& phone);

private:
    void replacePhones(std::int64_t customerId, const QStringList& phones);
    void replaceAddresses(std::int64_t customerId, const QStringList& addresses);
    std::vector<CustomerContactBundle> withContacts(std::vector<Customer> customers);
    // The in-memory copy brought up to date, or null when it cannot answer
    // now (inside a transaction that changed customers).
    const CustomerMatchIndex* matchIndex();
    // The customers of the contact rows noted as changed; none when a row is
    // gone (a hard delete names no customer any more).
    std::optional<std::vector<std::int64_t>> ownersOfChangedContacts();
    // Live customers meeting `customerCondition` (on "id"), with their contact rows.
    static std::vector<CustomerMatchIndex::Entry> readMatchEntries(db::Connection& conn, const QString& customerCondition,
                                                                   const db::SqlParams& params);
    void startBackgroundRead(std::int64_t dataVersion);
    void takeBackgroundRead();
    void stopBackgroundRead();

    struct MatchCache {
        CustomerMatchIndex index;
        std::int64_t dataVersion = 0;
        bool ready = true;  // false while its whole read runs on the worker
        std::vector<std::int64_t> changedIds;
        std::vector<std::int64_t> changedPhoneRows, changedAddressRows;
        bool readAll = false;  // too many changes, or a change whose customer cannot be told
        bool current() const {
            return ready && changedIds.empty() && changedPhoneRows.empty() && changedAddressRows.empty() && !readAll;
        }
    };
    struct BackgroundRead;
    AppDatabase& m_db;
    std::optional<MatchCache> m_match;
    bool m_readInBackground = false;
    std::shared_ptr<BackgroundRead> m_reading;  // the whole read under way on the worker
};

}  // namespace ledgra
