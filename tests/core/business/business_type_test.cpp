/*
 * Checks the per-business-type table that allBusinessTypes returns. Each row must sit at the index
 * of its own BusinessType value. Every row fills the required wording fields, a few wordings
 * differ by shop as expected, and each shop's category icon list starts with the general icon, has
 * no duplicates, and names every icon. Each check loops over all rows, so a newly added type is
 * covered without editing these tests.
 */
#include "core/business/business_type.h"
#include "core/catalog/category_editing.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace ledgra;

// The table is read by position: each row sits at its own type's place.
TEST(BusinessTypeTable, EachRowSitsAtItsTypesPlace) {
    for (std::size_t i = 0; i < allBusinessTypes().size(); ++i) {
        // Casting the index to BusinessType relies on the enum values running from zero in table
        // order.
        const auto type = static_cast<BusinessType>(i);
        EXPECT_EQ(businessTypeInfo(type).type, type) << i;
    }
}

// Every shop names every thing the screens show; only the optional words may be blank.
TEST(BusinessTypeTable, EveryShopHasItsWords) {
    // Each pair holds a field's printed name and a pointer to that QString member of
    // BusinessTypeWording, so one loop checks every required word and reports which one is blank.
    const std::pair<const char*, QString BusinessTypeWording::*> words[]{
        {"inventoryLabel", &BusinessTypeWording::inventoryLabel},
        {"inventoryTitle", &BusinessTypeWording::inventoryTitle},
        {"catalogSection", &BusinessTypeWording::catalogSection},
        {"itemOne", &BusinessTypeWording::itemOne},
        {"itemsNoun", &BusinessTypeWording::itemsNoun},
        {"searchHint", &BusinessTypeWording::searchHint},
        {"salesTitle", &BusinessTypeWording::salesTitle},
        {"customersLabel", &BusinessTypeWording::customersLabel},
        {"customerOne", &BusinessTypeWording::customerOne},
        {"customerPickerTitle", &BusinessTypeWording::customerPickerTitle},
        {"customerAddressLabel", &BusinessTypeWording::customerAddressLabel},
        {"customerSaveText", &BusinessTypeWording::customerSaveText},
        {"trackStockHint", &BusinessTypeWording::trackStockHint},
        {"productNotesLabel", &BusinessTypeWording::productNotesLabel},
    };
    for (const auto& info : allBusinessTypes())
        for (const auto& [name, word] : words)
            EXPECT_FALSE((info.words.*word).trimmed().isEmpty()) << info.name.toStdString() << " " << name;
}

TEST(BusinessTypeTable, WordsDifferWhereTheShopDoes) {
    EXPECT_EQ(wordingOf(BusinessType::gym).customersLabel, "الأعضاء");
    EXPECT_EQ(wordingOf(BusinessType::pharmacy).customersLabel, "العملاء");
    EXPECT_EQ(wordingOf(BusinessType::restaurant).inventoryLabel, "المنيو");
    EXPECT_EQ(wordingOf(BusinessType::grocery).inventoryLabel, "المخزون");
    // catalogPrintAction is one of the words allowed to be empty; empty here means the shop has no
    // print action.
    EXPECT_EQ(wordingOf(BusinessType::gym).catalogPrintAction, "") << "a gym prints no labels";
    EXPECT_EQ(wordingOf(BusinessType::retail).catalogPrintAction, "طباعة ليبول باركود");
    EXPECT_EQ(wordingOf(BusinessType::restaurant).salesTitle, "الطلبات");
}

// Every icon a shop offers its categories has a name, the general one first, none twice.
TEST(BusinessTypeTable, CategoryIconsAreNamedAndStartWithTheGeneralOne) {
    for (const auto& info : allBusinessTypes()) {
        const auto where = info.name.toStdString();
        ASSERT_FALSE(info.categoryIcons.isEmpty()) << where;
        EXPECT_EQ(info.categoryIcons.front(), "category") << where;
        // A QSet drops duplicates, so equal sizes mean no icon is listed twice.
        EXPECT_EQ(QSet<QString>(info.categoryIcons.begin(), info.categoryIcons.end()).size(),
                  info.categoryIcons.size())
            << where;
        for (const auto& option : categoryIconsFor(info.type))
            EXPECT_NE(option.name, option.key) << where << ": " << option.key.toStdString() << " has no name";
    }
}
