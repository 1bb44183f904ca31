/*
 * Exercises the customer picker view model against a temporary database: a delayed search by phone
 * or name, picking a result straight into the cart or through a contact choice, saving a typed
 * customer, and the texts that follow the business type. Each fixture test prepares starter data,
 * installs the database with DatabaseProvider and wires the view model to its own cart, whose
 * state the assertions then read. The free-standing tests build contact bundles by hand and check
 * the trimming, de-duplication, ordering and preselection of delivery options without touching the
 * database.
 */
#include "core/business/starter_data_service.h"
#include "core/customers/customers_dao.h"
#include "core/database/database_provider.h"
#include "core/pos/cart_notifier.h"
#include "pos/contact_choice_model.h"
#include "pos/customer_picker_view_model.h"
#include "support/temp_database.h"
#include "support/wait.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace ledgra;

namespace {

// A ready shop with the dialog wired to a cart of its own.
class CustomerPickerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Starter data must exist before the database is installed, so each test begins on a ready
        // shop.
        StarterDataService(*t).ensureReady();
        DatabaseProvider::install(t.db.get());
        // The view model keeps a pointer to the cart; because cart is declared before vm, members
        // are destroyed in reverse order and the cart outlives the view model.
        vm.setCart(&cart);
    }
    // Clearing the installed database keeps later tests from reaching this fixture's temporary
    // database once it is destroyed.
    void TearDown() override { DatabaseProvider::install(nullptr); }

    CustomersDao& dao() { return t->customersDao(); }
    // Types the text into the search field and lets its search run.
    void search(const QString& text) {
        vm.setSearchText(text);
        // searchNow runs the search at once, so tests need not wait for the delay that
        // setSearchText starts.
        vm.searchNow();
    }
    // Counts rows with plain SQL rather than the DAO, so a refused or failed save is checked
    // against the table itself.
    int customerCount() { return static_cast<int>(t->connection().queryInt("SELECT COUNT(*) FROM customers")); }

    test::TempDatabase t;
    CartNotifier cart;
    CustomerPickerViewModel vm;
};

TEST_F(CustomerPickerTest, TheSearchTextFillsThePhoneUntilThePhoneIsTypedByHand) {
    QSignalSpy copied(&vm, &CustomerPickerViewModel::phoneChanged);
    // Each keystroke copies the search text into the phone, giving one phoneChanged per call:
    // three calls, three signals.
    for (const QString typed : {"0", "01", "010"}) vm.setSearchText(typed);
    EXPECT_EQ(vm.phone(), "010");
    EXPECT_EQ(copied.count(), 3);

    // After a hand edit, the count staying at 3 shows that neither the edit nor the following
    // search text emits phoneChanged here.
    vm.editPhone("0111");
    vm.setSearchText("0102");
    EXPECT_EQ(vm.phone(), "0111");
    EXPECT_EQ(copied.count(), 3) << "a phone typed by hand is never overwritten";

    // reset() clears the hand-typed mark, so the search text fills the phone again.
    vm.reset();  // the dialog opened again
    vm.setSearchText("0155");
    EXPECT_EQ(vm.phone(), "0155");
}

TEST_F(CustomerPickerTest, TypingSearchesOnceAfterTheLastKeystroke) {
    dao().saveCustomerProfile("هدى", {"0100 222 3333"}, {"شبرا"});
    dao().saveCustomerProfile("باسم", {"0111 444 5555"}, {});
    EXPECT_EQ(vm.emptyText(), "اكتب رقم التليفون");

    QSignalSpy searched(&vm, &CustomerPickerViewModel::resultsChanged);
    // Three quick changes only restart the delay; the test expects one search, after the last
    // change.
    for (const QString typed : {"0", "01", "010"}) vm.setSearchText(typed);
    EXPECT_TRUE(vm.searching());
    EXPECT_EQ(vm.results()->count(), 0) << "nothing runs while the cashier types";
    // The search runs after a delay, so the test polls until searching() turns false instead of
    // reading results at once.
    ASSERT_TRUE(test::waitUntil([&] { return !vm.searching(); }));
    EXPECT_EQ(searched.count(), 1);
    ASSERT_EQ(vm.results()->count(), 1);
    const auto first = vm.results()->index(0);
    EXPECT_EQ(vm.results()->data(first, CustomerPickerResultsModel::NameRole), "هدى");
    // The phone is wrapped in the Unicode left-to-right isolate marks (U+2066 and U+2069) so its
    // digits keep their order inside right-to-left text.
    EXPECT_EQ(vm.results()->data(first, CustomerPickerResultsModel::ContactRole),
              QStringLiteral("\u20660100 222 3333\u2069 - شبرا"));
    // With a single address the count column is left empty.
    EXPECT_EQ(vm.results()->data(first, CustomerPickerResultsModel::AddressCountRole), "");

    search("0199");
    EXPECT_EQ(vm.results()->count(), 0);
    EXPECT_EQ(vm.emptyText(), "لا يوجد عميل بهذا الرقم");
    // A search of only a space counts as blank and lists both customers; with results present the
    // empty text is cleared.
    search(" ");
    EXPECT_EQ(vm.results()->count(), 2) << "a blank search lists everyone, by name";
    EXPECT_EQ(vm.emptyText(), "");
}

TEST_F(CustomerPickerTest, ACustomerWithOnePhoneAndOneAddressIsSelectedAtOnce) {
    const auto id = dao().saveCustomerProfile("هدى", {"0100 222 3333"}, {"شبرا"});
    QSignalSpy finished(&vm, &CustomerPickerViewModel::finished);
    QSignalSpy asked(&vm, &CustomerPickerViewModel::choiceRequested);
    // The query "2223" matches the stored "0100 222 3333" only once spaces are disregarded: its
    // digits "01002223333" contain "2223" from the fifth digit.
    search("2223");
    // With one phone and one address there is nothing to choose, so select() fills the cart and
    // emits finished without choiceRequested.
    vm.select(0);
    EXPECT_EQ(asked.count(), 0);
    EXPECT_EQ(finished.count(), 1);
    const CartState& s = cart.state();
    EXPECT_EQ(s.customerId, id);
    EXPECT_EQ(s.customerName, "هدى");
    EXPECT_EQ(s.customerPhone, "0100 222 3333");
    EXPECT_EQ(s.deliveryAddress, "شبرا");
}

TEST_F(CustomerPickerTest, TwoAddressesOpenTheChoiceWithThePrimaryOnePreselected) {
    // The restaurant type shows addresses, so two of them lead to a choice.
    vm.setBusinessType("restaurant");
    const auto id = dao().saveCustomerProfile("منى", {"0122 000 1111"}, {"مدينة نصر", "التجمع"});
    search("منى");
    EXPECT_EQ(vm.results()->data(vm.results()->index(0), CustomerPickerResultsModel::AddressCountRole), "2 عناوين");
    QSignalSpy finished(&vm, &CustomerPickerViewModel::finished);
    QSignalSpy asked(&vm, &CustomerPickerViewModel::choiceRequested);
    vm.select(0);
    ASSERT_EQ(asked.count(), 1);
    EXPECT_EQ(finished.count(), 0);
    // The cart stays untouched until the choice is confirmed.
    EXPECT_FALSE(cart.state().customerId.has_value()) << "nothing is set before the choice";

    const ContactChoiceModel& choice = *vm.choice();
    EXPECT_EQ(choice.customerName(), "منى");
    // The first saved address is the one preselected as primary, so the index starts at 0 even
    // though the profile has two.
    EXPECT_EQ(choice.addressIndex(), 0);
    EXPECT_EQ(choice.chosenAddress(), "مدينة نصر");
    EXPECT_EQ(choice.chosenPhone(), "0122 000 1111");
    ASSERT_EQ(choice.addresses().size(), 2u);
    EXPECT_EQ(choice.addresses()[0].subtitle(), "رئيسي - أساسي");
    EXPECT_EQ(choice.addresses()[1].subtitle(), "عنوان 2");

    vm.choice()->chooseAddress(1);
    // Confirming writes the chosen address and the preselected phone to the cart and emits
    // finished once.
    EXPECT_TRUE(vm.confirmChoice());
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(cart.state().customerId, id);
    EXPECT_EQ(cart.state().deliveryAddress, "التجمع");
    EXPECT_EQ(cart.state().customerPhone, "0122 000 1111");
    // The choice is consumed by the first confirm, so a second confirm returns false.
    EXPECT_FALSE(vm.confirmChoice()) << "a choice is used once";
}

// Options of hand-made bundles: the rules of order, labels and the primary mark.
TEST(DeliveryContactOptions, FollowTheRowsThenTheCustomersOwnColumn) {
    // Builds a phone row with only the fields these rules read.
    const auto phoneRow = [](QString phone, std::optional<QString> label, bool primary) {
        CustomerPhone p;
        p.phone = std::move(phone);
        p.label = std::move(label);
        p.isPrimary = primary;
        return p;
    };
    const auto addressRow = [](QString address, std::optional<QString> notes, bool primary) {
        CustomerAddressesData a;
        a.address = std::move(address);
        a.notes = std::move(notes);
        a.isPrimary = primary;
        return a;
    };
    CustomerContactBundle b;
    b.customer.phone = QStringLiteral("0100");
    b.customer.address = QStringLiteral(" المعادي ");
    // Blank and repeated rows are skipped; the own column is listed when new.
    b.phones = {phoneRow(" 0122 ", std::nullopt, false), phoneRow("  ", std::nullopt, false),
                phoneRow("0122", std::nullopt, false), phoneRow("0133", QStringLiteral(" عمل "), true)};
    b.addresses = {addressRow("المعادي", QStringLiteral(" الدور 3 "), false), addressRow("حلوان", std::nullopt, true)};

    // Phone rows are trimmed: " 0122 " becomes "0122", the blank row is dropped and the later
    // "0122" is a repeat; the label " عمل " is trimmed, an unlabelled row gets a numbered label,
    // and the customer's own "0100" is new, so it is appended last: 3 options.
    const auto phones = deliveryPhoneOptions(b);
    ASSERT_EQ(phones.size(), 3u);
    EXPECT_EQ(phones[0], (DeliveryContactOption{"0122", "رقم 1", "", false}));
    EXPECT_EQ(phones[1], (DeliveryContactOption{"0133", "عمل", "", true}));
    EXPECT_EQ(phones[2], (DeliveryContactOption{"0100", "الرقم الأساسي", "", false}));
    // preselected picks the primary option's index, here 1, over the first.
    EXPECT_EQ(ContactChoiceModel::preselected(phones), 1) << "the primary one, not the first";

    // The own address " المعادي " trims to the first row's address, so it is not added again and 2
    // options remain.
    const auto addresses = deliveryAddressOptions(b);
    ASSERT_EQ(addresses.size(), 2u) << "the own address is already listed";
    EXPECT_EQ(addresses[0].details, "الدور 3");
    EXPECT_EQ(addresses[0].subtitle(), "عنوان 1 - الدور 3");
    EXPECT_EQ(addresses[1].subtitle(), "عنوان 2 - أساسي");

    // Without rows the own column is the one option, and then the primary one.
    CustomerContactBundle bare;
    bare.customer.phone = QStringLiteral("0155");
    const auto own = deliveryPhoneOptions(bare);
    ASSERT_EQ(own.size(), 1u);
    // With no rows the customer's own phone is the only option and is marked primary.
    EXPECT_TRUE(own[0].isPrimary);
    EXPECT_TRUE(deliveryAddressOptions(bare).empty());
    // An empty group preselects -1.
    EXPECT_EQ(ContactChoiceModel::preselected(deliveryAddressOptions(bare)), -1);
}

TEST(ContactChoice, NeedsAChoiceInEveryGroupThatHasOptions) {
    ContactChoiceModel choice;
    // The address group is empty, so only the phone needs a choice.
    choice.load("منى", {{"0122", "رقم 1", "", false}, {"0133", "رقم 2", "", false}}, {});
    EXPECT_EQ(choice.phoneIndex(), 0) << "no primary: the first";
    EXPECT_EQ(choice.addressIndex(), -1);
    EXPECT_TRUE(choice.canChoose()) << "an empty group needs no choice";
    EXPECT_FALSE(choice.chosenAddress().has_value());
    // An index past the two phones leaves the chosen phone as it was.
    choice.choosePhone(5);  // out of range: ignored
    EXPECT_EQ(choice.chosenPhone(), "0122");
    choice.choosePhone(1);
    EXPECT_EQ(choice.chosenPhone(), "0133");
    // phoneOptionsList exposes each option as a map keyed by "value" and "subtitle".
    const QVariantMap first = choice.phoneOptionsList().first().toMap();
    EXPECT_EQ(first.value("value"), "0122");
    EXPECT_EQ(first.value("subtitle"), "رقم 1");
}

TEST_F(CustomerPickerTest, ARetailSaveWithAKnownPhoneRenamesAndKeepsTheOldContactsAfterTheTyped) {
    const auto id = dao().saveCustomerProfile("سامي", {"0100 111 2222", "0122 333 4444"}, {"المعادي"}, std::nullopt,
                                              QStringLiteral("يفضل الاتصال مساءً"));
    // The search text also fills the phone, which matches the saved customer, so the save updates
    // that customer instead of adding one.
    vm.setSearchText("0100 111 2222");
    vm.setAddress(" الزمالك ");
    vm.setName(" سامي علي ");
    QSignalSpy finished(&vm, &CustomerPickerViewModel::finished);
    // Name and address are trimmed; the name is replaced while the notes are kept.
    ASSERT_TRUE(vm.save()) << vm.errorText().toStdString();
    EXPECT_EQ(finished.count(), 1);

    const auto bundle = dao().getContactBundle(id);
    ASSERT_TRUE(bundle);
    EXPECT_EQ(customerCount(), 1);
    EXPECT_EQ(bundle->customer.name, "سامي علي");
    EXPECT_EQ(bundle->customer.notes, "يفضل الاتصال مساءً");
    QStringList phones, addresses;
    for (const auto& p : bundle->phones) phones << p.phone;
    for (const auto& a : bundle->addresses) addresses << a.address;
    // The typed phone already came first, so phone order is unchanged.
    EXPECT_EQ(phones, (QStringList{"0100 111 2222", "0122 333 4444"}));
    // The typed address is listed before the address that was already saved.
    EXPECT_EQ(addresses, (QStringList{"الزمالك", "المعادي"}));
    EXPECT_EQ(cart.state().customerId, id);
    EXPECT_EQ(cart.state().customerName, "سامي علي");
    EXPECT_EQ(cart.state().customerPhone, "0100 111 2222");
    EXPECT_EQ(cart.state().deliveryAddress, "الزمالك");
}

TEST_F(CustomerPickerTest, ABlankNameKeepsTheKnownNameOrNamesTheNewCustomerByPhone) {
    dao().saveCustomerProfile("سامي", {"0100"}, {});
    // Each case saves with no name typed, after reset() so no earlier case leaks into it.
    struct Case {
        const char* type;
        QString phone;
        QString expectedName;
    };
    // A known phone keeps its saved name; a new phone gets a name made of a word that differs by
    // business type followed by the phone.
    const Case cases[] = {
        {"retail", "0100", "سامي"},
        {"pharmacy", "0177", "عميل 0177"},
        {"gym", "0188", "عضو 0188"},
    };
    for (const auto& c : cases) {
        vm.reset();
        vm.setBusinessType(c.type);
        vm.setSearchText(c.phone);
        ASSERT_TRUE(vm.save()) << c.type;
        EXPECT_EQ(cart.state().customerName, c.expectedName) << c.type;
        EXPECT_EQ(dao().getByPhone(c.phone)->name, c.expectedName) << c.type;
    }
}

TEST_F(CustomerPickerTest, AGymMemberNeverGetsAnAddressInTheCart) {
    vm.setBusinessType("gym");
    // The gym type hides the address field.
    EXPECT_FALSE(vm.showsAddress());
    EXPECT_EQ(vm.title(), "عضو الجيم");
    const auto id = dao().saveCustomerProfile("رامي", {"0100 999"}, {"الهرم", "فيصل"});
    QSignalSpy asked(&vm, &CustomerPickerViewModel::choiceRequested);
    search("0100 999");
    // Two addresses do not open a choice for a member, and the cart gets no delivery address.
    vm.select(0);
    EXPECT_EQ(asked.count(), 0) << "addresses are no choice for a member";
    EXPECT_EQ(cart.state().customerId, id);
    EXPECT_FALSE(cart.state().deliveryAddress.has_value());

    // A member with two phones still chooses, among phones only.
    dao().saveCustomerProfile("رامي", {"0100 999", "0111 888"}, {"الهرم", "فيصل"}, id);
    search("0100 999");
    vm.select(0);
    // The second phone makes a choice necessary, and it offers phones only.
    ASSERT_EQ(asked.count(), 1);
    EXPECT_TRUE(vm.choice()->addresses().empty());
    vm.choice()->choosePhone(1);
    ASSERT_TRUE(vm.confirmChoice());
    EXPECT_EQ(cart.state().customerPhone, "0111 888");
    EXPECT_FALSE(cart.state().deliveryAddress.has_value());

    // Saving a typed member: an address left in the hidden field goes nowhere.
    vm.reset();
    vm.setSearchText("0166");
    // The address is typed into the hidden field, yet the save stores and sets none.
    vm.setAddress("عنوان قديم");
    ASSERT_TRUE(vm.save());
    EXPECT_FALSE(cart.state().deliveryAddress.has_value());
    EXPECT_TRUE(dao().getContactBundle(cart.state().customerId.value())->addresses.empty());
}

TEST_F(CustomerPickerTest, MissingContactsAreRefusedWithTheirMessageAndNothingIsWritten) {
    struct Case {
        const char* type;
        QString phone;
        QString address;
        QString message;
    };
    // Restaurants need both a phone and an address, and retail needs the phone; a value of only
    // spaces counts as missing.
    const Case cases[] = {
        {"restaurant", "0100", "  ", "رقم التليفون والعنوان مطلوبين للدليفري"},
        {"restaurant", " ", "شبرا", "رقم التليفون والعنوان مطلوبين للدليفري"},
        {"retail", "", "شبرا", "رقم التليفون مطلوب لاختيار العميل"},
    };
    QSignalSpy finished(&vm, &CustomerPickerViewModel::finished);
    for (const auto& c : cases) {
        vm.reset();
        vm.setBusinessType(c.type);
        // editPhone marks the phone as typed by hand, so no search text is involved.
        vm.editPhone(c.phone);
        vm.setAddress(c.address);
        EXPECT_FALSE(vm.save()) << c.type;
        EXPECT_EQ(vm.errorText(), c.message) << c.type;
    }
    // No case emits finished, writes a customer or sets the cart.
    EXPECT_EQ(finished.count(), 0);
    EXPECT_EQ(customerCount(), 0);
    EXPECT_FALSE(cart.state().customerId.has_value());
}

TEST_F(CustomerPickerTest, ARestaurantSaveMakesTheTypedPhoneAndAddressTheMainOnes) {
    vm.setBusinessType("restaurant");
    const auto id = dao().saveCustomerProfile("هدى", {"0100"}, {"شبرا"});
    vm.setSearchText("0100");
    // Saving with the known phone keeps the saved name and makes the typed address primary next to
    // the old one: two addresses in total.
    vm.setAddress("مصر الجديدة");
    ASSERT_TRUE(vm.save());
    const auto bundle = dao().getContactBundle(id);
    EXPECT_EQ(bundle->customer.name, "هدى");
    EXPECT_EQ(bundle->primaryAddress(), "مصر الجديدة");
    EXPECT_EQ(bundle->addresses.size(), 2u);
    EXPECT_EQ(cart.state().customerId, id);
    EXPECT_EQ(cart.state().deliveryAddress, "مصر الجديدة");
}

TEST_F(CustomerPickerTest, AFailedSaveShowsTheCauseAndKeepsTheDialogOpen) {
    vm.setSearchText("0100");
    // A 101-character name makes the insert fail, which is the path under test.
    vm.setName(QString(101, u'س'));  // over the name column's limit
    QSignalSpy finished(&vm, &CustomerPickerViewModel::finished);
    EXPECT_FALSE(vm.save());
    // The error is a fixed prefix followed by the cause, so it must be longer than the prefix
    // alone.
    EXPECT_TRUE(vm.errorText().startsWith("حدث خطأ: ")) << vm.errorText().toStdString();
    EXPECT_GT(vm.errorText().size(), QStringLiteral("حدث خطأ: ").size());
    // The saving flag is cleared again after the failure.
    EXPECT_FALSE(vm.saving());
    ASSERT_EQ(finished.count(), 1);
    // finished carries false and the error text, so the dialog stays open rather than closing.
    EXPECT_EQ(finished.first(), (QVariantList{false, vm.errorText()})) << "told as a failure: the dialog stays open";
    EXPECT_EQ(customerCount(), 0);
}

TEST_F(CustomerPickerTest, AWalkInCustomerClearsTheCartsCustomer) {
    // Fills all four customer fields so the test can see each one cleared.
    cart.setCustomer(7, QStringLiteral("هدى"), QStringLiteral("0100"), QStringLiteral("شبرا"));
    QSignalSpy finished(&vm, &CustomerPickerViewModel::finished);
    // clearCustomer empties the cart's customer fields and closes the dialog through finished.
    vm.clearCustomer();
    EXPECT_EQ(finished.count(), 1);
    const CartState& s = cart.state();
    EXPECT_FALSE(s.customerId || s.customerName || s.customerPhone || s.deliveryAddress);
}

TEST(CustomerPickerTexts, FollowTheBusinessType) {
    // Only texts are read, so no database or cart is needed here.
    CustomerPickerViewModel vm;
    struct Case {
        const char* type;
        const char* title;
        const char* address;
        const char* save;
    };
    const Case cases[] = {
        {"restaurant", "عميل الدليفري", "عنوان التوصيل", "حفظ واختيار للدليفري"},
        {"gym", "عضو الجيم", "عنوان العميل / ملاحظات الحساب", "حفظ واختيار العميل"},
        {"fashion", "اختيار العميل", "عنوان العميل / ملاحظات الحساب", "حفظ واختيار العميل"},
        {"nonsense", "اختيار العميل", "عنوان العميل / ملاحظات الحساب", "حفظ واختيار العميل"},
    };
    for (const auto& c : cases) {
        vm.setBusinessType(c.type);
        EXPECT_EQ(vm.title(), c.title) << c.type;
        EXPECT_EQ(vm.addressLabel(), c.address) << c.type;
        EXPECT_EQ(vm.saveText(), c.save) << c.type;
    }
}

}  // namespace
