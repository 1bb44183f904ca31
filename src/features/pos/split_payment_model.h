#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QVariantList>
#include <utility>
#include <vector>

namespace ledgra {

// One split payment part: a method code (cash, card, wallet) and its amount in cents.
using SplitPart = std::pair<QString, std::int64_t>;
// Split parts as QML hands them around: {"method": code, "amount": cents}.
std::vector<SplitPart> splitPartsFromVariant(const QVariantList& parts);
QVariantList splitPartsToVariant(const std::vector<SplitPart>& parts);

// The split payment dialog: its own copy of the parts, so closing without
// confirming changes nothing. A part is added only when it is above 0 and not
// above what remains; confirming needs nothing left to pay. This dialog always
// shows amounts with two decimals and "ج.م".
class SplitPaymentModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qint64 total READ total NOTIFY changed)
    Q_PROPERTY(qint64 remaining READ remaining NOTIFY changed)
    Q_PROPERTY(QVariantList parts READ partRows NOTIFY changed)
    Q_PROPERTY(QVariantList methods READ methods CONSTANT)
    Q_PROPERTY(QString method READ method WRITE setMethod NOTIFY changed)
    Q_PROPERTY(QString totalText READ totalText NOTIFY changed)
    Q_PROPERTY(QString remainingText READ remainingText NOTIFY changed)
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY changed)
    Q_PROPERTY(QString amountHint READ amountHint NOTIFY changed)
    Q_PROPERTY(QString payRemainingText READ payRemainingText NOTIFY changed)
    Q_PROPERTY(bool canConfirm READ canConfirm NOTIFY changed)
public:
    explicit SplitPaymentModel(QObject* parent = nullptr) : QObject(parent) {}

    // Starts the dialog on a copy of the checkout's parts.
    Q_INVOKABLE void start(qint64 total, const QVariantList& parts);
    void start(std::int64_t total, std::vector<SplitPart> parts);

    std::int64_t total() const { return m_total; }
    std::int64_t remaining() const;
    const std::vector<SplitPart>& parts() const { return m_parts; }
    // Rows for the list: position (from 1), label, amount text.
    QVariantList partRows() const;
    QVariantList methods() const;
    QString method() const { return m_method; }
    void setMethod(const QString& method);
    QString totalText() const;
    // "المتبقي: …" while something remains, else empty.
    QString remainingText() const;
    bool canAdd() const { return remaining() > 0; }
    QString amountHint() const;
    QString payRemainingText() const;
    bool canConfirm() const { return remaining() < 1; }

    // True when the typed amount was added (it is then to be cleared).
    Q_INVOKABLE bool addPart(const QString& amountText);
    Q_INVOKABLE void payRemaining();
    Q_INVOKABLE void removePart(int index);
    // The parts to hand back to the checkout on confirm.
    Q_INVOKABLE QVariantList result() const { return splitPartsToVariant(m_parts); }

    static QString methodLabel(const QString& code);

signals:
    void changed();

private:
    bool add(std::int64_t cents);

    std::int64_t m_total = 0;
    std::vector<SplitPart> m_parts;
    QString m_method = QStringLiteral("cash");
};

}  // namespace ledgra
