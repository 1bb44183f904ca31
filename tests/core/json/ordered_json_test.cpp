/*
 * Checks that OrderedJson writes compact JSON with object keys in the order they were first set
 * and values formatted as Qt's JSON writer formats them. Every output must also parse back through
 * QJsonDocument without error. A second test checks that members can be set only on objects and
 * elements appended only to arrays.
 */
#include "core/json/ordered_json.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using ledgra::json::OrderedJson;

TEST(OrderedJson, KeepsKeyOrderAndWritesValuesAsQtDoes) {
    struct Case {
        const char* name;
        OrderedJson value;
        QByteArray expected;
    };
    // Setting a key again replaces its value but keeps its first position. 1234567890123 is wider
    // than 32 bits and must be written exactly.
    const std::vector<Case> cases{
        {"keys in insertion order", OrderedJson::object().set("z", 1).set("a", 2).set("m", 3),
         R"({"z":1,"a":2,"m":3})"},
        {"repeated key keeps its place", OrderedJson::object().set("b", 1).set("a", 2).set("b", "x"),
         R"({"b":"x","a":2})"},
        {"scalars",
         OrderedJson::array().append(true).append(false).append(QJsonValue()).append(qint64{1234567890123}).append(2.5),
         "[true,false,null,1234567890123,2.5]"},
        {"escaped and Arabic text", OrderedJson::object().set("name", "مطبخ \"1\"\n\\"),
         QByteArray(R"({"name":"مطبخ \"1\"\n\\"})")},
        {"nested",
         OrderedJson::object().set("list", OrderedJson::array().append(OrderedJson::object().set("y", 1).set("x", 2))),
         R"({"list":[{"y":1,"x":2}]})"},
        {"empty containers", OrderedJson::object().set("o", OrderedJson::object()).set("a", OrderedJson::array()),
         R"({"o":{},"a":[]})"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.toCompactJson(), c.expected) << c.name;
        // Whatever the order, the text is JSON that Qt reads back.
        QJsonParseError error;
        QJsonDocument::fromJson(c.value.toCompactJson(), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << c.name;
    }
}

// set on a scalar or an array, and append on an object, each throw std::logic_error.
TEST(OrderedJson, MembersAndElementsOnlyWhereTheyBelong) {
    OrderedJson scalar(1);
    EXPECT_THROW(scalar.set("a", 1), std::logic_error);
    EXPECT_THROW(OrderedJson::object().append(1), std::logic_error);
    EXPECT_THROW(OrderedJson::array().set("a", 1), std::logic_error);
}
