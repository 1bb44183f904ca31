#include "held_invoices_model.h"

#include "core/database/database_provider.h"
#include "core/errors/app_error.h"
#include "core/formatting/bidi_text.h"
#include "core/formatting/currency_utils.h"
#include "core/formatting/date_extensions.h"
#include "core/pos/held_invoices.h"
#include "core/sales/invoices_dao.h"
#include "core/sales/orders_dao.h"

namespace ledgra {

HeldInvoicesModel::HeldInvoicesModel(QObject* parent) : QAbstractListModel(parent) {
    if (AppDatabase* db = DatabaseProvider::current())
        m_watch = db->watch({QStringLiteral("invoices"), QStringLiteral("dining_tables")}, [this] { reload(); });
    reload();
}

int HeldInvoicesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant HeldInvoicesModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count()) return {};
    const Invoice& invoice = m_rows[static_cast<std::size_t>(index.row())];
    switch (role) {
        case InvoiceIdRole: return QVariant::fromValue<qint64>(invoice.id);
        case Qt::DisplayRole:
        case NumberRole: return invoice.invoiceNumber;
        case DateTimeRole: return bidi::isolateLtr(DateExtensions::toDateTimeString(invoice.createdAt));
        case TotalRole: return CurrencyUtils::formatCents(invoice.total);
        case TableRole: return tableNameOf(invoice);
        case DetailsRole: {
            const QString when = bidi::isolateLtr(DateExtensions::toDateTimeString(invoice.createdAt));
            const QString table = tableNameOf(invoice);
            return table.isEmpty() ? when : table + QStringLiteral(" - ") + when;
        }
        default: return {};
    }
}

QHash<int, QByteArray> HeldInvoicesModel::roleNames() const {
    return {{InvoiceIdRole, "invoiceId"},
            {NumberRole, "number"},
            {DateTimeRole, "dateTime"},
            {TotalRole, "total"},
            {TableRole, "tableName"},
            {DetailsRole, "details"}};
}

QString HeldInvoicesModel::tableNameOf(const Invoice& invoice) const {
    return invoice.tableId ? m_tableNames.value(*invoice.tableId) : QString();
}

void HeldInvoicesModel::setCart(CartNotifier* cart) {
    if (m_cart == cart) return;
    m_cart = cart;
    emit cartChanged();
}

void HeldInvoicesModel::reload() {
    AppDatabase* db = DatabaseProvider::current();
    if (!db) return;
    std::vector<Invoice> rows;
    QHash<std::int64_t, QString> tables;
    const auto failure = failureOf(
        [&] {
            rows = db->invoicesDao().pendingInvoices();
            for (const auto& table : db->ordersDao().allTables()) tables.insert(table.id, table.name);
        },
        QStringLiteral("حدث خطأ: "), "reading the held invoices");
    beginResetModel();
    m_rows = std::move(rows);
    m_tableNames = std::move(tables);
    m_error = failure.value_or(QString());
    endResetModel();
    emit countChanged();
}

void HeldInvoicesModel::resume(qint64 invoiceId) {
    AppDatabase* db = DatabaseProvider::current();
    if (!db || !m_cart) return;
    QString message;
    const auto failure = failureOf([&] { message = HeldInvoices(*db).resume(*m_cart, invoiceId); },
                                   QStringLiteral("حدث خطأ: "), "resuming a held invoice");
    if (failure) emit failed(*failure);
    else emit resumed(message);
}

QString HeldInvoicesModel::deleteQuestion(const QString& number) const {
    return QStringLiteral("هل تريد حذف الفاتورة المعلقة %1؟ لا يمكن التراجع عن الحذف.").arg(bidi::isolateLtr(number));
}

void HeldInvoicesModel::setAuth(AuthNotifier* auth) {
    if (m_auth == auth) return;
    if (m_auth) disconnect(m_auth, nullptr, this, nullptr);
    m_auth = auth;
    if (m_auth) connect(m_auth, &AuthNotifier::stateChanged, this, &HeldInvoicesModel::cartChanged);
    emit cartChanged();
}

bool HeldInvoicesModel::deleteNeedsApproval() const {
    return !roleMay(m_auth ? m_auth->role() : std::nullopt, Permission::deleteHeldInvoice);
}

void HeldInvoicesModel::remove(qint64 invoiceId) {
    discard(invoiceId, std::nullopt);
}

void HeldInvoicesModel::removeWithPin(qint64 invoiceId, const QString& pin) {
    if (!m_auth || m_checkingApproval) return;
    m_checkingApproval = true;
    emit approvalStateChanged();
    QPointer<HeldInvoicesModel> self(this);
    ManagerApproval::beginWithPin(*m_auth, pin, Permission::deleteHeldInvoice,
                                  [self, invoiceId](std::optional<ManagerApproval> approval) {
                                      if (!self) return;
                                      self->m_checkingApproval = false;
                                      emit self->approvalStateChanged();
                                      if (!approval) {
                                          emit self->approvalRefused(QStringLiteral("رمز المدير غير صحيح"));
                                          return;
                                      }
                                      self->discard(invoiceId, approval);
                                  });
}

void HeldInvoicesModel::discard(qint64 invoiceId, const std::optional<ManagerApproval>& approval) {
    AppDatabase* db = DatabaseProvider::current();
    if (!db) return;
    QString number;
    for (const auto& row : m_rows)
        if (row.id == invoiceId) number = row.invoiceNumber;
    const auto userId = m_auth ? m_auth->userId() : std::nullopt;
    const auto failure = failureOf([&] { HeldInvoices(*db).discard(invoiceId, userId, approval); },
                                   QStringLiteral("حدث خطأ: "), "deleting a held invoice");
    if (failure) {
        emit failed(*failure);
        return;
    }
    emit deleted(QStringLiteral("تم حذف الفاتورة المعلقة ") + number);
}

}  // namespace ledgra
