/*
 * Tests the customers screens as the signed-in administrator: the live list with its search and
 * formatting, the add and edit form, the permission checks for a cashier, and payments on the
 * details view. Writes go through the DAO and the view models are checked afterwards, so each test
 * also shows how a view model observes data it did not write. Amounts are stored as whole
 * hundredths and shown with two decimals, and payments are capped at the balance and recorded in
 * the audit log under the signed-in user.
 */
#include "core/audit/audit_log_dao.h"
#include "core/auth/pin_hasher.h"
#include "core/auth/users_dao.h"
#include "core/business/starter_data_service.h"
#include "core/customers/customers_dao.h"
#include "core/database/database_provider.h"
#include "core/formatting/bidi_text.h"
#include "customers/customer_details_view_model.h"
#include "customers/customer_form_view_model.h"
#include "customers/customers_list_model.h"
#include "signed_in_shop.h"

#include <gtest/gtest.h>

using namespace ledgra;

// The administrator signed in on a ready shop.
class CustomersViewModelTest : public test::SignedInShopTest {
protected:
    // Reads the name role of every row, in model order, so tests compare the visible order.
    QStringList listedNames(const CustomersListModel& model) {
        QStringList names;
        for (int i = 0; i < model.rowCount(); ++i)
            names << model.data(model.index(i), CustomersListModel::NameRole).toString();
        return names;
    }
    // The fixture's signed-in administrator under a shorter name; signing out and in through it
    // changes the user the view models see.
    AuthNotifier& auth = admin;
};

TEST_F(CustomersViewModelTest, TheListSearchesAndFollowsWrites) {
    CustomersListModel list;
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.emptyTitle(), "لا يوجد عملاء");
    EXPECT_EQ(list.emptyHint(), "قم بإضافة عملاء من قسم العملاء");

    auto& dao = t->customersDao();
    const auto owing = dao.saveCustomerProfile("وليد", {"0100-555-1234"}, {"حلوان"});
    // 12550 hundredths are shown below as "125.50".
    dao.adjustBalance(owing, 12550);
    dao.saveCustomerProfile("آمنة", {}, {});
    // The list learns of committed writes through events, so they must be processed before it is
    // read.
    test::processEvents();  // the committed writes reach the live list
    // Rows are ordered by name, which puts the second customer saved first.
    EXPECT_EQ(listedNames(list), (QStringList{"آمنة", "وليد"}));
    EXPECT_EQ(list.data(list.index(0), CustomersListModel::PhoneRole), "بدون رقم هاتف");
    // A zero balance shows as an empty string rather than a zero amount.
    EXPECT_EQ(list.data(list.index(0), CustomersListModel::BalanceRole), "");  // nothing owed, nothing shown
    EXPECT_EQ(list.data(list.index(1), CustomersListModel::BalanceRole), "125.50 ج.م");
    EXPECT_EQ(list.data(list.index(1), CustomersListModel::InitialRole), "و");

    // The Arabic-Indic query "٥٥٥١" matches "0100-555-1234" because its digits are compared as
    // 5551 and the stored "01005551234" contains them once the dashes are dropped.
    list.setQuery("٥٥٥١");
    EXPECT_EQ(listedNames(list), QStringList{"وليد"});
    list.setQuery("لا أحد");
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.emptyTitle(), "لا توجد نتائج");
}

TEST_F(CustomersViewModelTest, TheFormCreatesAndEditsAProfile) {
    CustomerFormViewModel form;
    form.setAuth(&auth);
    QString message;
    qint64 savedId = 0;
    // The new id is read inside the handler, since finished is what reports a successful save.
    QObject::connect(&form, &CustomerFormViewModel::finished, [&](bool ok, const QString& m) {
        message = m;
        if (ok) savedId = form.savedCustomerId();
    });
    EXPECT_EQ(form.title(), "إضافة عميل");
    // A new form starts with one empty phone field.
    EXPECT_EQ(form.phones(), QStringList{QString()});

    // Blank name and a phone over the limit are refused under their fields.
    form.setPhone(0, QString(31, u'1'));
    EXPECT_FALSE(form.save());
    EXPECT_EQ(form.nameError(), "الاسم مطلوب");
    EXPECT_EQ(form.phoneErrors(), QStringList{"رقم التليفون أطول من 30 حرفاً"});
    // A refused save writes nothing.
    EXPECT_EQ(t->connection().queryInt("SELECT COUNT(*) FROM customers"), 0);

    form.setName(" نادية ");
    form.setPhone(0, "0100");
    // Setting a valid phone clears its error at once, before any save.
    EXPECT_TRUE(form.phoneErrors().first().isEmpty());
    form.addPhone();
    form.setPhone(1, "0111");
    form.addPhone();
    // Removing the third, still empty, field leaves two phones to save.
    form.removePhone(2);
    form.setAddress(0, "المهندسين");
    form.setNotes("تفضل التوصيل مساءً");
    ASSERT_TRUE(form.save()) << form.errorText().toStdString();
    EXPECT_EQ(message, "تم إضافة العميل");

    CustomerFormViewModel edit;
    edit.setAuth(&auth);
    // Setting an id switches the form to edit mode and loads the profile, with the name already
    // trimmed by the first save.
    edit.setCustomerId(savedId);
    EXPECT_EQ(edit.title(), "تعديل عميل");
    EXPECT_EQ(edit.saveText(), "حفظ التعديلات");
    EXPECT_EQ(edit.name(), "نادية");
    EXPECT_EQ(edit.phones(), (QStringList{"0100", "0111"}));
    EXPECT_EQ(edit.addresses(), QStringList{"المهندسين"});
    EXPECT_EQ(edit.notes(), "تفضل التوصيل مساءً");
    edit.removePhone(0);
    // Removing the only remaining field leaves it in place, so a form always has at least one
    // phone field.
    edit.removePhone(0);  // the last field stays
    EXPECT_EQ(edit.phones(), QStringList{"0111"});
    QObject::connect(&edit, &CustomerFormViewModel::finished, [&](bool, const QString& m) { message = m; });
    ASSERT_TRUE(edit.save());
    EXPECT_EQ(message, "تم تحديث العميل");
    // With "0100" removed the remaining phone becomes the primary one.
    EXPECT_EQ(t->customersDao().getContactBundle(savedId)->primaryPhone(), std::optional<QString>("0111"));
}

TEST_F(CustomersViewModelTest, ACashierMayNotSaveOrTakePayments) {
    // A cashier with a hashed PIN, so signing in with "1111" finds this user.
    t->usersDao().insertUser(UsersCompanion()
                                 .set(&User::name, QString("كاشير"))
                                 .set(&User::pinCode, PinHasher::hash("1111"))
                                 .set(&User::role, QString("cashier")));
    const auto id = t->customersDao().saveCustomerProfile("رامي", {}, {});
    t->customersDao().adjustBalance(id, 5000);
    // The administrator signs out so the cashier's role governs both view models.
    auth.logout();
    ASSERT_TRUE(auth.signIn("1111"));

    CustomerFormViewModel form;
    form.setAuth(&auth);
    form.setName("جديد");
    EXPECT_FALSE(form.save());
    EXPECT_EQ(form.errorText(), "ليست لديك صلاحية تعديل بيانات العملاء");

    CustomerDetailsViewModel details;
    details.setAuth(&auth);
    details.setCustomerId(id);
    EXPECT_FALSE(details.recordPayment("10"));
    // The refused payment leaves the 5000 balance as it was.
    EXPECT_EQ(t->customersDao().getById(id)->balance, 5000);
}

TEST_F(CustomersViewModelTest, ThePaymentIsCappedAndNamesTheUser) {
    auto& dao = t->customersDao();
    const auto id = dao.saveCustomerProfile("أحمد", {"0100"}, {"الدقي", "العجوزة"});
    // 10000 hundredths are shown as "100.00".
    dao.adjustBalance(id, 10000);
    CustomerDetailsViewModel details;
    details.setAuth(&auth);
    details.setCustomerId(id);
    ASSERT_TRUE(details.found());
    EXPECT_TRUE(details.hasBalance());
    EXPECT_EQ(details.balanceText(), "100.00 ج.م");
    // The contact line is the isolated phone and the first address.
    EXPECT_EQ(details.contactLine(), bidi::isolateLtr("0100") + " • الدقي");
    ASSERT_EQ(details.addresses().size(), 2);
    EXPECT_EQ(details.addresses()[0].toMap()["caption"], "عنوان الشحن الرئيسي");

    // Nothing happens for amounts that are not a positive number.
    for (const char* typed : {"", "0", "-5", "abc", "inf", "nan", "1e400"}) {
        EXPECT_FALSE(CustomerDetailsViewModel::acceptablePayment(typed)) << typed;
        EXPECT_FALSE(details.recordPayment(typed)) << typed;
    }
    // No refused amount reaches the audit log.
    EXPECT_TRUE(t->auditLogDao().recent().empty());

    QString message;
    QObject::connect(&details, &CustomerDetailsViewModel::finished, [&](bool ok, const QString& m) {
        message = ok ? m : "refused: " + m;
    });
    // The comma is read as a decimal point, giving 150.00; that is above the 100.00 owed, so the
    // payment is capped at 100.00 and the balance falls to 0.
    ASSERT_TRUE(details.recordPayment("150,00"));
    EXPECT_EQ(message, "تم تسجيل الدفعة");
    EXPECT_FALSE(details.hasBalance());  // the credit panel goes
    EXPECT_EQ(dao.getById(id)->balance, 0);
    const auto entry = t->auditLogDao().recent().front();
    // The audit entry names the signed-in user and the capped amount, not the typed one.
    EXPECT_EQ(entry.action, audit::customerPayment);
    EXPECT_EQ(entry.userId, auth.userId());
    EXPECT_EQ(entry.details, std::optional<QString>("سداد من أحمد: 100.00 ج.م"));

    // An id with no customer turns found() false and sets the not-found error.
    details.setCustomerId(4242);
    EXPECT_FALSE(details.found());
    EXPECT_EQ(details.errorText(), "لم يتم العثور على العميل");
}
