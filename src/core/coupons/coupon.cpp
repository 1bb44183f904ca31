/*
 * Converts the stored coupon list between JSON text and Coupon values, and formats one coupon for
 * display. decodeCoupons reads leniently: malformed text, non-object entries and entries without a
 * code are dropped. Missing fields get defaults through textOf, realOf and notFalse. encodeCoupons
 * writes every coupon with the same six keys in a fixed order, which decodeCoupons reads back.
 */
#include "coupon.h"

#include "core/json/ordered_json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QStringList>
#include <cmath>

namespace ledgra {

namespace {

QString numberText(double value) {
    // The shortest form that reads back as the same double, e.g. 12.5 gives "12.5" and 0.1 gives
    // "0.1".
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// A stored member as text: strings as they are, numbers in their shortest
// form (integers without a fraction); null and absent give none.
std::optional<QString> textOf(const QJsonValue& value) {
    switch (value.type()) {
        case QJsonValue::String: return value.toString();
        case QJsonValue::Double: {
            const QVariant number = value.toVariant();
            // Numbers held as 64-bit integers print without a fraction, e.g. 5 gives "5"; other
            // numbers take the shortest form.
            if (number.typeId() == QMetaType::LongLong) return QString::number(number.toLongLong());
            return numberText(value.toDouble());
        }
        case QJsonValue::Bool: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        case QJsonValue::Array:
            // Arrays and objects come back as compact JSON text instead of being dropped.
            return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
        case QJsonValue::Object:
            return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
        case QJsonValue::Null:
        case QJsonValue::Undefined: return std::nullopt;
    }
    return std::nullopt;
}

double realOf(const QJsonValue& value) {
    // Infinite and NaN values become 0. A string such as " 12.5" is trimmed and parsed, while
    // booleans, null and unparsable text all give 0.
    if (value.isDouble()) return std::isfinite(value.toDouble()) ? value.toDouble() : 0.0;
    bool ok = false;
    const double parsed = textOf(value).value_or(QString()).trimmed().toDouble(&ok);
    return ok && std::isfinite(parsed) ? parsed : 0.0;
}

// Only a stored false switches a flag off.
bool notFalse(const QJsonValue& value) {
    // Absent, null, the string "false" or a number all leave the flag on.
    return !(value.isBool() && !value.toBool());
}

Coupon couponFromJson(const QJsonObject& object) {
    Coupon c;
    c.code = textOf(object.value(QStringLiteral("code"))).value_or(QString());
    c.value = realOf(object.value(QStringLiteral("value")));
    c.isPercent = notFalse(object.value(QStringLiteral("isPercent")));
    c.customerPhone = textOf(object.value(QStringLiteral("customerPhone")));
    c.customerName = textOf(object.value(QStringLiteral("customerName")));
    c.isActive = notFalse(object.value(QStringLiteral("isActive")));
    return c;
}

json::OrderedJson optionalText(const std::optional<QString>& text) {
    // Absent text becomes a default-constructed OrderedJson instead of a string.
    return text ? json::OrderedJson(*text) : json::OrderedJson();
}

}  // namespace

std::vector<Coupon> decodeCoupons(const std::optional<QString>& stored) {
    QJsonParseError error{};
    // No stored text reads as an empty list. Parse errors or a top level that is not an array also
    // give an empty list instead of throwing.
    const QJsonDocument doc = QJsonDocument::fromJson(stored.value_or(QStringLiteral("[]")).toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray()) return {};
    std::vector<Coupon> coupons;
    for (const QJsonValue& entry : doc.array()) {
        if (!entry.isObject()) continue;
        Coupon c = couponFromJson(entry.toObject());
        // Entries whose code is missing or empty are dropped.
        if (!c.code.isEmpty()) coupons.push_back(std::move(c));
    }
    return coupons;
}

QString encodeCoupons(const std::vector<Coupon>& coupons) {
    json::OrderedJson list = json::OrderedJson::array();
    for (const Coupon& c : coupons) {
        json::OrderedJson entry = json::OrderedJson::object();
        // Every entry gets all six keys in this order, absent customer fields included, so equal
        // lists always produce the same text.
        entry.set(QStringLiteral("code"), c.code)
            .set(QStringLiteral("value"), c.value)
            .set(QStringLiteral("isPercent"), c.isPercent)
            .set(QStringLiteral("customerPhone"), optionalText(c.customerPhone))
            .set(QStringLiteral("customerName"), optionalText(c.customerName))
            .set(QStringLiteral("isActive"), c.isActive);
        list.append(std::move(entry));
    }
    return QString::fromUtf8(list.toCompactJson());
}

QString couponDescription(const Coupon& coupon, const QString& currencySymbol) {
    QString amount;
    if (coupon.isPercent) {
        // Percent values are rounded to a whole number and carry no currency, e.g. 12.6 gives
        // "13%".
        amount = QString::number(std::round(coupon.value), 'f', 0) + u'%';
    } else {
        // A decimal number keeps at least one decimal: 25 is "25.0".
        const bool whole = std::floor(coupon.value) == coupon.value && std::abs(coupon.value) < 1e15;
        // Whole values below 1e15 get one decimal, e.g. 25 gives "25.0". Other values, such as
        // 12.5 or very large whole numbers, use the shortest form.
        amount = whole ? QString::number(coupon.value, 'f', 1) : numberText(coupon.value);
        if (!currencySymbol.isEmpty()) amount += u' ' + currencySymbol;
    }
    QStringList links;
    // The phone comes before the name, and empty strings count as absent. With neither, the coupon
    // is described as open to any customer.
    if (coupon.customerPhone && !coupon.customerPhone->isEmpty())
        links << QStringLiteral("تليفون: ") + *coupon.customerPhone;
    if (coupon.customerName && !coupon.customerName->isEmpty())
        links << QStringLiteral("اسم: ") + *coupon.customerName;
    if (links.isEmpty()) return QStringLiteral("خصم ") + amount + QStringLiteral(" لأي عميل");
    return QStringLiteral("خصم ") + amount + QStringLiteral(" - ") + links.join(QStringLiteral(" - "));
}

}  // namespace ledgra
