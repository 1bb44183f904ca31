/*
 * Builds JSON trees whose object members keep their insertion order, and writes them as compact
 * text. The factory used fixes each value's kind as scalar, object or array, and set() and
 * append() throw logic_error on the wrong kind. write() recurses through m_values, and every
 * scalar and key goes through Qt's writer, so escapes and number forms match QJsonDocument.
 */
#include "ordered_json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <stdexcept>

namespace ledgra::json {

namespace {
// Qt's own writer for one value, so escaping and number forms match QJsonDocument.
QByteArray qtText(const QJsonValue& value) {
    // QJsonDocument takes only an array or an object, so the value is wrapped in a one-element
    // array and the brackets are cut: 3 gives [3], trimmed to 3.
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return wrapped.mid(1, wrapped.size() - 2);  // without the surrounding [ ]
}
}  // namespace

OrderedJson::OrderedJson(const QJsonValue& scalar) : m_scalar(scalar) {}

OrderedJson OrderedJson::object() {
    OrderedJson o;
    o.m_kind = Kind::object;
    return o;
}

OrderedJson OrderedJson::array() {
    OrderedJson a;
    a.m_kind = Kind::array;
    return a;
}

OrderedJson& OrderedJson::set(const QString& key, OrderedJson value) {
    if (m_kind != Kind::object) throw std::logic_error("OrderedJson::set on a value that is not an object");
    // A linear search of the keys. A repeated key keeps its first position, so the output order is
    // the order of first insertion.
    const auto at = m_keys.indexOf(key);
    if (at >= 0) {
        m_values[static_cast<std::size_t>(at)] = std::move(value);
    } else {
        m_keys << key;
        m_values.push_back(std::move(value));
    }
    return *this;
}

OrderedJson& OrderedJson::append(OrderedJson value) {
    if (m_kind != Kind::array) throw std::logic_error("OrderedJson::append on a value that is not an array");
    m_values.push_back(std::move(value));
    return *this;
}

QByteArray OrderedJson::toCompactJson() const {
    QByteArray out;
    write(out);
    return out;
}

void OrderedJson::write(QByteArray& out) const {
    switch (m_kind) {
        case Kind::scalar: out += qtText(m_scalar); return;
        case Kind::array:
            out += '[';
            for (std::size_t i = 0; i < m_values.size(); ++i) {
                if (i > 0) out += ',';
                m_values[i].write(out);
            }
            out += ']';
            return;
        case Kind::object:
            out += '{';
            for (std::size_t i = 0; i < m_values.size(); ++i) {
                if (i > 0) out += ',';
                out += qtText(m_keys[static_cast<qsizetype>(i)]);
                out += ':';
                m_values[i].write(out);
            }
            out += '}';
            return;
    }
}

}  // namespace ledgra::json
