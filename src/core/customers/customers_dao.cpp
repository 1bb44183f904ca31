#include "customers_dao.h"

#include "core/audit/audit_log_dao.h"
#include "core/auth/permissions.h"
#include "core/database/table_ops.h"
#include "core/database/tables/sales_tables.h"
#include "core/formatting/amount_entry.h"
#include "core/formatting/money_math.h"
#include "phone_number.h"

#include <QLoggingCategory>
#include <QtConcurrent/QtConcurrentRun>
#include <atomic>
#include <mutex>
#include <sqlite3.h>
#include <unordered_map>

Q_LOGGING_CATEGORY(lcCustomers, "tallyra.customers", QtInfoMsg)

namespace ledgra {

namespace {

// Label given to the first phone and the first address of each saved list.
const QString kPrimaryLabel = QStringLiteral("رئيسي");
const QString kNotFound = QStringLiteral("لم يتم العثور على العميل");

// The search condition over "customers": ?1 is the trimmed text, ?2 its digits.
// instr() is a plain case-sensitive substring test (LIKE would fold case and
// read % and _ as wildcards). The contact subqueries do not depend on the
// customer, so each runs once per search, not once per customer.
const QString kSearchWhere = QStringLiteral(
    "customers.is_deleted = 0 AND (?1 = '' OR instr(customers.name, ?1) > 0"
    " OR instr(COALESCE(customers.phone, ''), ?1) > 0 OR instr(COALESCE(customers.address, ''), ?1) > 0"
    " OR (?2 <> '' AND (phone_digits_contain(customers.phone, ?2)"
    " OR customers.id IN (SELECT customer_id FROM customer_phones WHERE is_deleted = 0"
    " AND phone_digits_contain(phone, ?2))))"
    " OR customers.id IN (SELECT customer_id FROM customer_addresses WHERE is_deleted = 0"
    " AND instr(address, ?1) > 0))");
// This is the same order as CustomerMatchIndex::nameOrderLess, so the in-memory path and the SQL
// path list customers alike.
const QString kByName = QStringLiteral("name, id");

// None or whitespace-only text gives nullopt; anything else is returned trimmed.
std::optional<QString> blankToNull(const std::optional<QString>& text) {
    if (!text) return std::nullopt;
    const QString trimmed = text->trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

// Returns -1 when the column is not described. Callers read -1 as no length limit.
int maxLengthOf(const db::ColumnInfo* column) {
    return column ? column->options.maxLength : -1;
}

}  // namespace

// Lists live customers in id order.
std::vector<Customer> CustomersDao::all() {
    return db::selectRows<Customer>(m_db.connection(), QStringLiteral("is_deleted = 0"), {}, QStringLiteral("id"));
}

// Delivers the list once at once, then again on each change the database reports for the customers
// table.
Subscription CustomersDao::watchAll(std::function<void(std::vector<Customer>)> onResult) {
    auto run = [this, onResult] { onResult(all()); };
    run();
    return m_db.watch({QStringLiteral("customers")}, run);
}

std::optional<Customer> CustomersDao::getById(std::int64_t id) {
    return db::selectOne<Customer>(m_db.connection(), QStringLiteral("id = ?"), {id});
}

std::optional<Customer> CustomersDao::getByPhone(const QString& phone) {
    const QString digits = normalizePhone(phone);
    // A phone with an empty normalized form matches nobody and runs no query.
    if (digits.isEmpty()) return std::nullopt;
    // The customer's own phone wins over the phone rows; equal digits, never a part.
    return db::selectOne<Customer>(
        m_db.connection(),
        QStringLiteral("id = COALESCE((SELECT c.id FROM customers c WHERE c.is_deleted = 0 AND phone_digits_equal(c.phone, ?1)"
                       " ORDER BY c.id LIMIT 1), (SELECT p.customer_id FROM customer_phones p JOIN customers c ON"
                       " c.id = p.customer_id AND c.is_deleted = 0 WHERE p.is_deleted = 0 AND"
                       " phone_digits_equal(p.phone, ?1) ORDER BY p.id LIMIT 1))"),
        {digits});
}

// Reuses withContacts for a single customer. getById does not filter is_deleted, so a deleted
// customer still gets a bundle.
std::optional<CustomerContactBundle> CustomersDao::getContactBundle(std::int64_t id) {
    auto customer = getById(id);
    if (!customer) return std::nullopt;
    return std::move(withContacts({*customer}).front());
}

std::int64_t CustomersDao::count() {
    return m_db.connection().queryInt(QStringLiteral("SELECT COUNT(*) FROM customers WHERE is_deleted = 0"));
}

std::vector<CustomerSummary> CustomersDao::search(const QString& query) {
    const QString text = query.trimmed();
    const QString digits = normalizePhone(text);
    std::vector<CustomerSummary> rows;
    // A text holding the separator could match across two joined addresses in the copy, so SQL
    // answers it instead.
    if (CustomerMatchIndex::canMatch(text)) {
        if (const CustomerMatchIndex* index = matchIndex()) {
            // Only an empty text lists every customer, so only then is the final size known in
            // advance.
            rows.reserve(text.isEmpty() ? index->size() : 0);
            // The texts are shared with the copy, not duplicated.
            index->forEachMatchByName(text, digits, [&rows](const CustomerMatchIndex::Entry& e) {
                rows.push_back({e.id, e.name, e.phone, e.balance});
            });
            // When matchIndex returns null (copy changed inside a transaction, or the worker still
            // reading), the statement below answers with the same filter and order.
            return rows;
        }
    }
    // Only the listed columns: a list of every customer reads no more than it shows.
    db::Statement& st = m_db.connection().prepare(
        QStringLiteral("SELECT id, name, phone, balance FROM customers WHERE %1 ORDER BY %2").arg(kSearchWhere, kByName));
    // These fill ?1 (the trimmed text) and ?2 (its phone digits) in kSearchWhere.
    st.bindAll({text, digits});
    while (st.step())
        rows.push_back({st.intValue(0), st.textValue(1),
                        st.isNullAt(2) ? std::nullopt : std::optional<QString>(st.textValue(2)), st.intValue(3)});
    // Resets the statement prepare handed back, so its next use starts afresh.
    st.reset();
    return rows;
}

std::vector<std::int64_t> CustomersDao::matchingIds(const QString& query, int limit) {
    const QString text = query.trimmed();
    // Unlike search, an empty text here yields no ids rather than every customer.
    if (text.isEmpty() || limit <= 0) return {};
    if (CustomerMatchIndex::canMatch(text))
        if (const CustomerMatchIndex* index = matchIndex())
            return index->match(text, normalizePhone(text), static_cast<std::size_t>(limit));
    db::Statement& st = m_db.connection().prepare(
        QStringLiteral("SELECT id FROM customers WHERE %1 ORDER BY id LIMIT ?3").arg(kSearchWhere));
    // ?3 is the limit; ids come back ascending, as in CustomerMatchIndex::match.
    st.bindAll({text, normalizePhone(text), std::int64_t{limit}});
    std::vector<std::int64_t> ids;
    while (st.step()) ids.push_back(st.intValue(0));
    st.reset();
    return ids;
}

namespace {
constexpr std::size_t kMaxNotedRows = 512;  // beyond this, reading all customers is cheaper

// Once 512 rows are noted, further notes only set readAll, so the next matchIndex reads every
// customer again instead of patching.
void noteRow(std::vector<std::int64_t>& rows, bool& readAll, std::int64_t rowid) {
    if (rows.size() >= kMaxNotedRows)
        readAll = true;
    else
        rows.push_back(rowid);
}

// Example: {3, 17} becomes "[3,17]", which json_each in the statements expands into one value per
// id.
QString jsonIds(const std::vector<std::int64_t>& ids) {
    QStringList texts;
    for (const auto id : ids) texts << QString::number(id);
    return u'[' + texts.join(u',') + u']';
}
}  // namespace

// With no copy in memory, there is nothing to patch and the note is dropped.
void CustomersDao::noteChangedCustomer(std::int64_t id) {
    if (m_match) noteRow(m_match->changedIds, m_match->readAll, id);
}

// Stores the contact row's own id; its owner is looked up later in ownersOfChangedContacts.
void CustomersDao::noteChangedContact(ContactTable table, std::int64_t rowid) {
    if (!m_match) return;
    noteRow(table == ContactTable::phones ? m_match->changedPhoneRows : m_match->changedAddressRows,
            m_match->readAll, rowid);
}

// Forces the next matchIndex to read every customer again.
void CustomersDao::forgetMatchedRows() {
    if (m_match) m_match->readAll = true;
}

// Takes and clears the noted phone and address row ids, removes duplicates, and reads each row's
// customer_id. m_match must exist, since matchIndex calls this only when a copy without readAll is
// present.
std::optional<std::vector<std::int64_t>> CustomersDao::ownersOfChangedContacts() {
    std::vector<std::int64_t> owners;
    for (const bool phones : {true, false}) {
        std::vector<std::int64_t> rows = std::exchange(phones ? m_match->changedPhoneRows : m_match->changedAddressRows, {});
        std::sort(rows.begin(), rows.end());
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
        if (rows.empty()) continue;
        db::Statement& st = m_db.connection().prepare(
            QStringLiteral("SELECT customer_id FROM %1 WHERE id IN (SELECT value FROM json_each(?))")
                .arg(phones ? QStringLiteral("customer_phones") : QStringLiteral("customer_addresses")));
        st.bindAll({jsonIds(rows)});
        std::size_t found = 0;
        while (st.step()) {
            owners.push_back(st.intValue(0));
            ++found;
        }
        st.reset();
        // A noted row no longer found leaves some owner unknown. nullopt makes matchIndex read the
        // whole copy again.
        if (found != rows.size()) return std::nullopt;
    }
    return owners;
}

// A whole read of the in-memory copy on the worker, on a read-only connection
// of its own whose snapshot was taken when the read was asked for.
struct CustomersDao::BackgroundRead {
    std::mutex mutex;                       // guards `conn` against an interrupt while it closes
    std::unique_ptr<db::Connection> conn;   // closed on the worker when done
    // Set by stopBackgroundRead. The worker skips its read when this is already set, and
    // takeBackgroundRead treats it as a failure.
    std::atomic<bool> cancelled{false};
    // Stored with release after the index, the failure and the closed connection are final.
    // matchIndex loads it with acquire before touching them.
    std::atomic<bool> done{false};
    CustomerMatchIndex index;  // sorted on the worker too
    // The worker's exception text; empty when the read succeeded.
    QString failure;
    // Waited on by stopBackgroundRead, so the worker never outlives the DAO.
    QFuture<void> future;
};

// Waits for any worker read, which also closes its connection.
CustomersDao::~CustomersDao() {
    stopBackgroundRead();
}

// From now on whole reads run on the worker; the call to matchIndex starts one at once if the copy
// needs it.
void CustomersDao::readMatchIndexInBackground() {
    m_readInBackground = true;
    matchIndex();
}

// Also starts, takes or patches the copy as matchIndex does, so asking can make it ready.
bool CustomersDao::matchIndexReady() {
    return matchIndex() != nullptr;
}

void CustomersDao::startBackgroundRead(std::int64_t dataVersion) {
    auto read = std::make_shared<BackgroundRead>();
    // A separate read-only connection, so the worker never shares this DAO's connection.
    read->conn = std::make_unique<db::Connection>(m_db.path(), db::Connection::OpenMode::ReadOnly);
    // Closing this reader never checkpoints nor removes the write-ahead log,
    // whatever happens to the file meanwhile (a restore swaps it).
    sqlite3_db_config(read->conn->handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // The snapshot starts here: every later write of this connection is noted
    // from now on and read again once the copy is in.
    read->conn->exec(QStringLiteral("BEGIN"));
    // Inside BEGIN, the first read is what fixes the snapshot, and it is taken before this
    // function returns. The count itself is unused.
    read->conn->queryInt(QStringLiteral("SELECT COUNT(*) FROM customers WHERE id = 0"));
    // A not-ready copy replaces any old one. Notes of writes made from now on collect in it, and
    // matchIndex returns null until the worker's result is taken.
    MatchCache pending;
    pending.dataVersion = dataVersion;
    pending.ready = false;
    m_match = std::move(pending);
    // The lambda holds the shared_ptr, so BackgroundRead stays alive even after m_reading lets go
    // of it.
    read->future = QtConcurrent::run([read] {
        try {
            // Condition "1" with no parameters reads every live customer.
            if (!read->cancelled.load()) read->index.replaceAll(readMatchEntries(*read->conn, QStringLiteral("1"), {}));
        } catch (const std::exception& e) {
            read->failure = QString::fromUtf8(e.what());
        }
        {
            const std::lock_guard lock(read->mutex);
            // Closing under the mutex means stopBackgroundRead never interrupts a handle that is
            // being closed.
            read->conn.reset();
        }
        read->done.store(true, std::memory_order_release);
    });
    m_reading = std::move(read);
}

// m_reading is cleared whatever happens. Nothing is taken when the pending copy is gone or already
// ready.
void CustomersDao::takeBackgroundRead() {
    const std::shared_ptr<BackgroundRead> read = std::exchange(m_reading, nullptr);
    if (!m_match || m_match->ready) return;
    // After a cancel or failure, background reading is turned off and the copy dropped, so the
    // next matchIndex reads in the caller's thread.
    if (read->cancelled.load() || !read->failure.isEmpty()) {
        // The next whole read runs here instead, and reports what fails to its caller.
        qCWarning(lcCustomers) << "reading the customers on the worker failed:" << read->failure;
        m_readInBackground = false;
        m_match.reset();
        return;
    }
    // Writes noted since the snapshot are still in m_match and are applied by matchIndex's patch
    // step.
    m_match->index = std::move(read->index);
    m_match->ready = true;
}

void CustomersDao::stopBackgroundRead() {
    const std::shared_ptr<BackgroundRead> read = std::exchange(m_reading, nullptr);
    if (!read) return;
    // The flag stops a worker that has not begun reading, and sqlite3_interrupt aborts one
    // mid-read. The lock keeps the connection from closing in between.
    read->cancelled.store(true);
    {
        const std::lock_guard lock(read->mutex);
        if (read->conn) sqlite3_interrupt(read->conn->handle());
    }
    // Never returns with the worker's connection to the file still open.
    read->future.waitForFinished();
}

// Stops any worker read and drops the copy, so the next search reads again.
void CustomersDao::forgetMatchIndex() {
    stopBackgroundRead();
    m_match.reset();
}

// Returns the copy only when it reflects the committed data this connection sees, and null when
// callers must use SQL. The steps are: take a finished worker read, drop a copy made stale by
// another connection, then read whole or patch.
const CustomerMatchIndex* CustomersDao::matchIndex() {
    auto& conn = m_db.connection();
    // Another connection's commit is seen only through data_version.
    const std::int64_t dataVersion = conn.queryInt(QStringLiteral("PRAGMA data_version"));
    // A finished worker read is taken first, so its data_version is checked just below like any
    // other copy.
    if (m_reading && m_reading->done.load(std::memory_order_acquire)) takeBackgroundRead();
    // data_version changes only with other connections' commits. This connection's own writes are
    // tracked by the notes instead, so a patched copy keeps its version.
    if (m_match && m_match->dataVersion != dataVersion) {
        stopBackgroundRead();
        m_match.reset();
    }
    if (conn.inTransaction()) {
        // What is read now may still be rolled back, also to a savepoint that
        // no hook reports: the copy answers only while it saw no change.
        return m_match && m_match->current() ? &m_match->index : nullptr;
    }
    if (m_match && !m_match->ready) return nullptr;  // the statements answer until the worker's read is in
    std::optional<std::vector<std::int64_t>> contactOwners;
    // Owners are resolved only when a patch is possible; nullopt means some noted row's owner is
    // unknown.
    if (m_match && !m_match->readAll) contactOwners = ownersOfChangedContacts();
    // A whole read is needed when there is no copy, when readAll is set, or when owners could not
    // be resolved.
    if (!m_match || m_match->readAll || !contactOwners) {
        // With background reading on, the worker reads while this call returns null, so the
        // statements answer meanwhile.
        if (m_readInBackground) {
            startBackgroundRead(dataVersion);
            return nullptr;
        }
        // Synchronous whole read on this connection; an exception from it reaches the caller.
        MatchCache fresh;
        fresh.dataVersion = dataVersion;
        fresh.index.replaceAll(readMatchEntries(conn, QStringLiteral("1"), {}));
        m_match = std::move(fresh);
    } else {
        // Changed customers plus owners of changed contacts, deduplicated. For example, changedIds
        // {5} with owners {5, 9} patch ids 5 and 9.
        std::vector<std::int64_t> ids = std::exchange(m_match->changedIds, {});
        ids.insert(ids.end(), contactOwners->begin(), contactOwners->end());
        std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        if (!ids.empty()) {
            // Every changed customer leaves; the live ones come back as they stand.
            for (const auto id : ids) m_match->index.remove(id);
            // Deleted customers fail is_deleted = 0 in readMatchEntries, so they stay removed.
            for (auto& entry :
                 readMatchEntries(conn, QStringLiteral("id IN (SELECT value FROM json_each(?))"), {jsonIds(ids)}))
                m_match->index.put(std::move(entry));
        }
    }
    return &m_match->index;
}

// Reads one entry per live customer matching customerCondition, which refers to customers by "id"
// and whose params are bound to all three statements. The customers and both contact statements
// share customer-id order, so the cursors advance alongside the customer rows.
std::vector<CustomerMatchIndex::Entry> CustomersDao::readMatchEntries(db::Connection& conn,
                                                                      const QString& customerCondition,
                                                                      const db::SqlParams& params) {
    // Three reads in id order merged as they go: nothing is kept per row but the entries.
    db::Statement& customers = conn.prepare(
        QStringLiteral("SELECT id, name, phone, address, balance FROM customers WHERE is_deleted = 0 AND %1 ORDER BY id")
            .arg(customerCondition));
    // Contact rows of the same customers: the condition names them by "id".
    const QString contacts = QStringLiteral(
        "SELECT customer_id, %1 FROM %2 WHERE is_deleted = 0 AND customer_id IN "
        "(SELECT id FROM customers WHERE is_deleted = 0 AND %3) ORDER BY customer_id, id");
    db::Statement& phones =
        conn.prepare(contacts.arg(QStringLiteral("phone"), QStringLiteral("customer_phones"), customerCondition));
    db::Statement& addresses =
        conn.prepare(contacts.arg(QStringLiteral("address"), QStringLiteral("customer_addresses"), customerCondition));
    struct Cursor {
        db::Statement& st;
        bool more = false;
        void start(const db::SqlParams& params) {
            st.bindAll(params);
            more = st.step();
        }
        // The texts of `customerId`'s rows; rows of customers not read are skipped.
        QStringList take(std::int64_t customerId) {
            QStringList texts;
            // Consumes every row with customer_id up to customerId and keeps only that customer's.
            // This works because both sides step in ascending id.
            while (more && st.intValue(0) <= customerId) {
                if (st.intValue(0) == customerId) texts << st.textValue(1);
                more = st.step();
            }
            return texts;
        }
    };
    Cursor phoneRows{phones}, addressRows{addresses};
    std::vector<CustomerMatchIndex::Entry> entries;
    // Room for exactly the customers read: the copy lives as long as the file is open.
    entries.reserve(static_cast<std::size_t>(conn.queryInt(
        QStringLiteral("SELECT COUNT(*) FROM customers WHERE is_deleted = 0 AND %1").arg(customerCondition), params)));
    // On any exception, all three statements are reset before rethrowing, so none is left
    // mid-step.
    try {
        customers.bindAll(params);
        phoneRows.start(params);
        addressRows.start(params);
        const auto optionalText = [&customers](int column) {
            return customers.isNullAt(column) ? std::nullopt : std::optional<QString>(customers.textValue(column));
        };
        while (customers.step()) {
            const auto id = customers.intValue(0);
            const QStringList phoneTexts = phoneRows.take(id);
            const QStringList addressTexts = addressRows.take(id);
            // makeEntry takes addresses before phones, the reverse of how they were read.
            entries.push_back(CustomerMatchIndex::makeEntry(id, customers.textValue(1), optionalText(2),
                                                            optionalText(3), customers.intValue(4), addressTexts,
                                                            phoneTexts));
        }
    } catch (...) {
        customers.reset();
        phones.reset();
        addresses.reset();
        throw;
    }
    customers.reset();
    phones.reset();
    addresses.reset();
    return entries;
}

// Always answered by SQL, never the in-memory copy, with the same filter and name order as search.
std::vector<CustomerContactBundle> CustomersDao::searchContactBundles(const QString& query) {
    const QString text = query.trimmed();
    return withContacts(
        db::selectRows<Customer>(m_db.connection(), kSearchWhere, {text, normalizePhone(text)}, kByName));
}

// Pairs each customer with its live contact rows. One JSON array of ids serves both contact
// queries, and indexOf routes each row to its bundle.
std::vector<CustomerContactBundle> CustomersDao::withContacts(std::vector<Customer> customers) {
    std::vector<CustomerContactBundle> bundles;
    bundles.reserve(customers.size());
    std::unordered_map<std::int64_t, std::size_t> indexOf;
    QStringList ids;
    for (auto& c : customers) {
        indexOf.emplace(c.id, bundles.size());
        ids << QString::number(c.id);
        bundles.push_back({std::move(c), {}, {}});
    }
    // No customers means no contact queries.
    if (bundles.empty()) return bundles;
    // All owners in one bound JSON array: one statement per contact table.
    const QString owners =
        QStringLiteral("is_deleted = 0 AND customer_id IN (SELECT value FROM json_each(?))");
    const db::SqlParams params{u'[' + ids.join(u',') + u']'};
    // Primary rows first, then by id, within each customer: the order CustomerContactBundle
    // promises and its primary lookups rely on.
    const QString order = QStringLiteral("customer_id, is_primary DESC, id");
    for (auto& phone : db::selectRows<CustomerPhone>(m_db.connection(), owners, params, order))
        if (auto it = indexOf.find(phone.customerId); it != indexOf.end())
            bundles[it->second].phones.push_back(std::move(phone));
    for (auto& address : db::selectRows<CustomerAddressesData>(m_db.connection(), owners, params, order))
        if (auto it = indexOf.find(address.customerId); it != indexOf.end())
            bundles[it->second].addresses.push_back(std::move(address));
    return bundles;
}

// Trims, drops blanks and keeps the first of each repeat, in order. For example, {" 010 ", "010",
// ""} becomes {"010"}.
QStringList CustomersDao::uniqueClean(const QStringList& values) {
    QStringList out;
    for (const auto& value : values) {
        const QString trimmed = value.trimmed();
        if (!trimmed.isEmpty() && !out.contains(trimmed)) out << trimmed;
    }
    return out;
}

// Example: a limit of 20 on the customer row and 15 on phone rows gives 15. Neither limit gives
// -1, meaning unlimited.
int CustomersDao::phoneMaxLength() {
    // The customer row keeps a copy of the main phone: the tighter limit decides.
    const int row = maxLengthOf(db::tableFor<Customer>().find(QStringLiteral("phone")));
    const int list = maxLengthOf(db::tableFor<CustomerPhone>().find(QStringLiteral("phone")));
    if (row < 0) return list;
    if (list < 0) return row;
    return std::min(row, list);
}

// An empty string means the name is accepted; the length is counted by db::characterCount on the
// trimmed name.
QString CustomersDao::nameProblem(const QString& name) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) return QStringLiteral("الاسم مطلوب");
    const int max = maxLengthOf(db::tableFor<Customer>().find(QStringLiteral("name")));
    if (max >= 0 && db::characterCount(trimmed) > max) return QStringLiteral("الاسم أطول من %1 حرفاً").arg(max);
    return {};
}

// An empty phone passes here; only the length is checked.
QString CustomersDao::phoneProblem(const QString& phone) {
    const int max = phoneMaxLength();
    if (max >= 0 && db::characterCount(phone.trimmed()) > max)
        return QStringLiteral("رقم التليفون أطول من %1 حرفاً").arg(max);
    return {};
}

// Validates before opening the transaction. The first cleaned phone and address are copied onto
// the customer row, and email is always cleared. The row and its replaced contact lists are
// written in one transaction, which returns the customer id.
std::int64_t CustomersDao::saveCustomerProfile(const QString& name, const QStringList& phones,
                                               const QStringList& addresses, std::optional<std::int64_t> id,
                                               const std::optional<QString>& notes) {
    const QStringList cleanPhones = uniqueClean(phones);
    const QStringList cleanAddresses = uniqueClean(addresses);
    if (const QString problem = nameProblem(name); !problem.isEmpty())
        throw ValidationError(problem, QStringLiteral("customer name refused: %1").arg(problem));
    for (const auto& phone : cleanPhones)
        if (const QString problem = phoneProblem(phone); !problem.isEmpty())
            throw ValidationError(problem, QStringLiteral("customer phone refused: %1").arg(phone));

    CustomersCompanion row;
    row.set(&Customer::name, name.trimmed())
        .set(&Customer::phone, cleanPhones.isEmpty() ? std::nullopt : std::optional<QString>(cleanPhones.front()))
        .set(&Customer::address,
             cleanAddresses.isEmpty() ? std::nullopt : std::optional<QString>(cleanAddresses.front()))
        .set(&Customer::email, std::nullopt)
        .set(&Customer::notes, blankToNull(notes));
    return m_db.transaction([&] {
        std::int64_t customerId = 0;
        if (id) {
            // Zero rows changed means no such id, and the whole transaction is abandoned by the
            // throw.
            if (db::updateRows(m_db.connection(), row, QStringLiteral("id = ?"), {*id}) == 0)
                throw AppError(kNotFound, QStringLiteral("no customer with id %1 to update").arg(*id));
            customerId = *id;
        } else {
            customerId = db::insertRow(m_db.connection(), row);
        }
        replacePhones(customerId, cleanPhones);
        replaceAddresses(customerId, cleanAddresses);
        return customerId;
    });
}

// Contact rows are never edited or removed: the old ones are marked deleted
// and the current list is written again, the first as the main one.
void CustomersDao::replacePhones(std::int64_t customerId, const QStringList& phones) {
    // Every existing row of the customer, deleted ones included, is marked deleted and not
    // primary. An empty list therefore leaves the customer with no live phone rows.
    db::updateRows(m_db.connection(),
                   CustomerPhonesCompanion().set(&CustomerPhone::isPrimary, false).set(&CustomerPhone::isDeleted, true),
                   QStringLiteral("customer_id = ?"), {customerId});
    for (qsizetype i = 0; i < phones.size(); ++i) {
        const bool main = i == 0;
        db::insertRow(m_db.connection(), CustomerPhonesCompanion()
                                             .set(&CustomerPhone::customerId, customerId)
                                             .set(&CustomerPhone::phone, phones[i])
                                             .set(&CustomerPhone::label, main ? std::optional(kPrimaryLabel) : std::nullopt)
                                             .set(&CustomerPhone::isPrimary, main)
                                             .set(&CustomerPhone::isDeleted, false));
    }
}

// Same scheme as replacePhones, for addresses.
void CustomersDao::replaceAddresses(std::int64_t customerId, const QStringList& addresses) {
    db::updateRows(m_db.connection(),
                   CustomerAddressesCompanion()
                       .set(&CustomerAddressesData::isPrimary, false)
                       .set(&CustomerAddressesData::isDeleted, true),
                   QStringLiteral("customer_id = ?"), {customerId});
    for (qsizetype i = 0; i < addresses.size(); ++i) {
        const bool main = i == 0;
        db::insertRow(m_db.connection(),
                      CustomerAddressesCompanion()
                          .set(&CustomerAddressesData::customerId, customerId)
                          .set(&CustomerAddressesData::address, addresses[i])
                          .set(&CustomerAddressesData::label, main ? std::optional(kPrimaryLabel) : std::nullopt)
                          .set(&CustomerAddressesData::isPrimary, main)
                          .set(&CustomerAddressesData::isDeleted, false));
    }
}

// Finds the customer by phone or creates one, inside one transaction. For an existing customer,
// the typed phone and address go first so they become the main ones. Older entries follow, and
// uniqueClean drops repeats and blanks. The stored name and notes are kept unless a name is typed.
CustomerContactBundle CustomersDao::upsertDeliveryCustomer(const QString& address, const QString& name,
                                                           const QString& phone) {
    const QString cleanPhone = phone.trimmed();
    const QString cleanAddress = address.trimmed();
    const std::optional<QString> typedName = blankToNull(name);
    return m_db.transaction([&] {
        std::int64_t id = 0;
        // An empty phone normalizes to nothing and matches nobody, so a new customer is created.
        if (const auto existing = getByPhone(cleanPhone)) {
            const auto bundle = getContactBundle(existing->id);
            QStringList phones{cleanPhone}, addresses{cleanAddress};
            for (const auto& p : bundle->phones) phones << p.phone;
            // The row's own columns usually repeat a contact row; uniqueClean removes the copy.
            phones << existing->phone.value_or(QString());
            for (const auto& a : bundle->addresses) addresses << a.address;
            addresses << existing->address.value_or(QString());
            id = saveCustomerProfile(typedName.value_or(existing->name), phones, addresses, existing->id,
                                     existing->notes);
        } else {
            // Without a name or phone, a fixed delivery name is used; otherwise the phone is
            // appended to the fixed prefix.
            const QString defaultName = cleanPhone.isEmpty() ? QStringLiteral("عميل دليفري")
                                                             : QStringLiteral("عميل ") + cleanPhone;
            id = saveCustomerProfile(typedName.value_or(defaultName), {cleanPhone}, {cleanAddress});
        }
        // Read again after saving, so the caller gets the rows as stored.
        return *getContactBundle(id);
    });
}

std::int64_t CustomersDao::insertCustomer(const CustomersCompanion& customer) {
    return db::insertRow(m_db.connection(), customer);
}

// Adds amount, which may be negative, without bounds checks. Returns the number of rows changed, 0
// for an unknown id.
int CustomersDao::adjustBalance(std::int64_t customerId, std::int64_t amount) {
    return m_db.connection().execute(QStringLiteral("UPDATE customers SET balance = balance + ? WHERE id = ?"),
                                     {amount, customerId});
}

std::int64_t CustomersDao::recordPayment(std::int64_t customerId, std::int64_t amountCents,
                                         std::optional<std::int64_t> userId) {
    // The amount is checked before any transaction, and permission inside it.
    if (amountCents <= 0)
        throw ValidationError(QStringLiteral("قيمة الدفعة يجب أن تكون أكبر من صفر"),
                              QStringLiteral("payment of %1 cents refused").arg(amountCents));
    if (amountCents > limits::kMaxAmountCents)
        throw ValidationError(AmountEntry::tooLargeRefusal(),
                              QStringLiteral("payment of %1 cents above the ceiling").arg(amountCents));
    return m_db.transaction([&] {
        requirePermission(m_db, userId, Permission::manageCustomers);
        const auto customer = getById(customerId);
        if (!customer) throw AppError(kNotFound, QStringLiteral("payment for unknown customer %1").arg(customerId));
        if (customer->balance <= 0)
            throw AppError(QStringLiteral("لا يوجد مبلغ مستحق على هذا العميل"),
                           QStringLiteral("payment for customer %1 whose balance is %2")
                               .arg(customerId)
                               .arg(customer->balance));
        // An overpayment is recorded as exactly the balance.
        const std::int64_t paid = std::min(amountCents, customer->balance);
        adjustBalance(customerId, -paid);
        db::insertRow(m_db.connection(), CustomerPaymentsCompanion()
                                             .set(&CustomerPayment::customerId, customerId)
                                             .set(&CustomerPayment::userId, userId.value_or(0))
                                             .set(&CustomerPayment::amount, paid));
        m_db.auditLogDao().log(audit::customerPayment, QStringLiteral("customer"), customerId,
                               audit::customerPaymentDetails(customer->name, paid), userId);
        return paid;
    });
}

// BETWEEN includes both ends, compared in epoch seconds. The result is 0 when the user took no
// payments.
std::int64_t CustomersDao::paymentsTakenBy(std::int64_t userId, const QDateTime& from, const QDateTime& to) {
    return m_db.connection().queryInt(
        QStringLiteral("SELECT COALESCE(SUM(amount), 0) FROM customer_payments WHERE user_id = ? "
                       "AND created_at BETWEEN ? AND ?"),
        {userId, static_cast<std::int64_t>(from.toSecsSinceEpoch()), static_cast<std::int64_t>(to.toSecsSinceEpoch())});
}

}  // namespace ledgra
