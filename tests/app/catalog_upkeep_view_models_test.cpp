/*
 * Checks the catalog upkeep screens: the expense form, the supplier form, their list models, and
 * the CSV product import that runs on a worker thread. Forms are given an auth holder and refuse
 * to save without a permitted user. Saved rows reach the lists only after queued notifications
 * run, which is why processEvents is called before the lists are read. The import tests pause the
 * worker at a batch by holding the database's write lock from a second connection, so cancelling
 * and leaving the screen can be tested while an import is under way.
 */
#include "core/business/starter_data_service.h"
#include "core/database/connection.h"
#include "core/database/database_provider.h"
#include "core/database/table_ops.h"
#include "core/expenses/expenses_dao.h"
#include "core/suppliers/suppliers_dao.h"
#include "csv_import/csv_import_view_model.h"
#include "expenses/expense_form_view_model.h"
#include "expenses/expenses_list_model.h"
#include "suppliers/supplier_form_view_model.h"
#include "suppliers/suppliers_list_model.h"
#include "signed_in_shop.h"
#include "support/wait.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QSignalSpy>
#include <QThreadPool>

using namespace ledgra;

// The administrator signed in; `nobody` is a run where no one signed in.
class CatalogUpkeepTest : public test::SignedInShopTest {
protected:
    // Writes the bytes to a file in the test's directory and returns its path; a failed open is
    // recorded as a test failure, but the path is still returned.
    QString writeFile(const QString& name, const QByteArray& bytes) {
        const QString path = t.dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // Used in place of admin to show the permission refusals.
    AuthNotifier nobody{*t};
};

TEST_F(CatalogUpkeepTest, ExpenseDialogReadsAmountsLikeEveryAmountField) {
    ExpensesListModel list;
    ExpenseFormViewModel form;
    form.setAuth(&admin);
    struct Case {
        QString category, amount;
        std::optional<std::int64_t> stored;  // none: refused
        QString categoryError = {}, amountError = {};
    };
    // A comma reads as a decimal point. Zero and non-numbers get the greater-than-zero message,
    // inf and exponent forms get the digits-only message, and values past 1000000000.00 get the
    // limit message. An empty category is refused as well.
    const std::vector<Case> cases{
        {"كهرباء", "12.5", 1250},
        {"مياه", "12,5", 1250},  // a comma is a decimal separator in every amount field
        {"نقل", "0", std::nullopt, {}, "أدخل مبلغًا أكبر من صفر"},
        {"نقل", "abc", std::nullopt, {}, "أدخل مبلغًا أكبر من صفر"},
        {"نقل", "inf", std::nullopt, {}, "اكتب المبلغ بالأرقام فقط، مثل 12.50"},
        {"نقل", "1e3", std::nullopt, {}, "اكتب المبلغ بالأرقام فقط، مثل 12.50"},
        {"نقل", "99999999999999999999", std::nullopt, {}, "المبلغ أكبر من الحد المسموح (1000000000.00)"},
        {"", "10", std::nullopt, "الفئة مطلوبة"},
    };
    int stored = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount.toStdString());
        // save returns true exactly when the case stores a row. Both field errors are compared on
        // every case, so a message left over from an earlier case would fail.
        EXPECT_EQ(form.save(c.category, c.amount, "وصف"), c.stored.has_value());
        EXPECT_EQ(form.categoryError(), c.categoryError);
        EXPECT_EQ(form.amountError(), c.amountError);
        if (c.stored) {
            ++stored;
            // Expenses come back newest first, so the front is the one just saved, recorded under
            // the admin's user id.
            const auto newest = t->expensesDao().all().front();
            EXPECT_EQ(newest.amount, *c.stored);
            EXPECT_EQ(newest.userId, *admin.userId());
        }
    }
    // The list hears of the inserts through queued notifications, so it is counted only after
    // processEvents.
    test::processEvents();
    EXPECT_EQ(list.count(), stored);
    EXPECT_EQ(list.data(list.index(0), ExpensesListModel::AmountRole).toString(), "12.50 ج.م");
}

TEST_F(CatalogUpkeepTest, OnlyRolesOfTheScreensSaveSuppliersExpensesAndImports) {
    ExpenseFormViewModel expense;
    expense.setAuth(&nobody);
    EXPECT_FALSE(expense.save("كهرباء", "10", ""));
    EXPECT_EQ(expense.errorText(), "ليست لديك صلاحية تسجيل المصروفات");
    SupplierFormViewModel supplier;
    supplier.setAuth(&nobody);
    supplier.setName("مورد");
    EXPECT_FALSE(supplier.save());
    EXPECT_EQ(supplier.errorText(), "ليست لديك صلاحية تعديل بيانات الموردين");
    CsvImportViewModel import;
    import.setAuth(&nobody);
    // The import is refused at once with the permission error as the only log line, and nothing is
    // written, as the last two checks confirm.
    EXPECT_FALSE(import.importFile(QUrl::fromLocalFile(writeFile("p.csv", "h\nشاي,,,5\n"))));
    EXPECT_EQ(import.log()->stringList(), QStringList{"حدث خطأ: ليست لديك صلاحية استيراد المنتجات"});
    EXPECT_TRUE(t->expensesDao().all().empty());
    EXPECT_TRUE(t->suppliersDao().all().empty());
}

TEST_F(CatalogUpkeepTest, SupplierFormAddsEditsAndShowsWhyItRefuses) {
    SuppliersListModel list;
    EXPECT_EQ(list.emptyTitle(), "لا يوجد موردون");
    SupplierFormViewModel form;
    form.setAuth(&admin);
    QSignalSpy saved(&form, &SupplierFormViewModel::finished);
    form.setSupplierId(0);
    EXPECT_EQ(form.title(), "إضافة مورد");
    // A name made of spaces counts as empty, and the 22-character phone is over the 20 allowed;
    // both errors show after one save.
    form.setName("  ");
    form.setPhone("0123456789012345678901");
    EXPECT_FALSE(form.save());
    EXPECT_EQ(form.nameError(), "الاسم مطلوب");
    EXPECT_EQ(form.phoneError(), "رقم الهاتف أطول من 20 حرفاً");
    form.setPhone("0100 200 3000");
    EXPECT_EQ(form.phoneError(), "");  // fixed: the message goes
    form.setName("شركة الأمل");
    ASSERT_TRUE(form.save());
    // finished carries success and the message.
    EXPECT_EQ(saved.takeFirst(), (QVariantList{true, "تم إضافة المورد"}));
    test::processEvents();
    ASSERT_EQ(list.count(), 1);
    // The initial is the first letter of the name.
    EXPECT_EQ(list.data(list.index(0), SuppliersListModel::InitialRole).toString(), "ش");
    const auto id = list.data(list.index(0), SuppliersListModel::SupplierIdRole).toLongLong();

    SupplierFormViewModel edit;
    edit.setAuth(&admin);
    edit.setSupplierId(id);
    EXPECT_EQ(edit.title(), "تعديل مورد");
    EXPECT_EQ(edit.phone(), "0100 200 3000");
    // An emptied phone is stored as no phone at all, not as an empty string.
    edit.setPhone("");
    ASSERT_TRUE(edit.save());
    EXPECT_EQ(t->suppliersDao().getById(id)->phone, std::nullopt);
}

// The import runs on its worker; the screen gets the counts and the log,
// and the lists that show products hear of the new rows.
TEST_F(CatalogUpkeepTest, ImportReportsCountsAndLogAndWakesProductLists) {
    int productsChanged = 0;
    // Counts notifications for the products table; the import should send just one, however many
    // rows it writes.
    auto watch = t->watch({"products"}, [&] { ++productsChanged; });
    CsvImportViewModel vm;
    vm.setAuth(&admin);
    QSignalSpy finished(&vm, &CsvImportViewModel::finished);

    // The price is the fourth field, although this header names only two columns. The row priced x
    // fails and the other two import.
    const QString file = writeFile("p.csv", "الاسم,الباركود\nشاي,,,5\nقهوة,,,x\nأرز,,,7\n");
    ASSERT_TRUE(vm.importFile(QUrl::fromLocalFile(file)));
    EXPECT_TRUE(vm.busy());
    EXPECT_FALSE(vm.importFile(QUrl::fromLocalFile(file)));  // one at a time
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_FALSE(vm.busy());
    EXPECT_EQ(vm.importedCount(), 2);
    EXPECT_EQ(vm.errorCount(), 1);
    EXPECT_TRUE(vm.showResult());
    EXPECT_EQ(vm.log()->stringList(),
              (QStringList{"سطر 2: اسم أو سعر غير صحيح", "اكتمل الاستيراد: 2 منتج، 1 خطأ"}));
    EXPECT_EQ(finished.takeFirst(), (QVariantList{true, "اكتمل الاستيراد: 2 منتج، 1 خطأ"}));
    EXPECT_EQ(vm.outcomeKind(), "warning");
    test::processEvents();
    // One notification for both rows.
    EXPECT_EQ(productsChanged, 1);

    // A file in another encoding: one error, nothing written.
    ASSERT_TRUE(vm.importFile(QUrl::fromLocalFile(writeFile("bad.csv", "h\n\xd4\xc7\xc7,,,5\n"))));
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_EQ(vm.errorCount(), 1);
    EXPECT_EQ(vm.importedCount(), 0);
    EXPECT_EQ(vm.log()->stringList(),
              QStringList{"خطأ في الملف: الملف ليس بترميز UTF-8، احفظه بترميز UTF-8 ثم أعد المحاولة"});
    // The two products from the first import are still the only ones with those names.
    EXPECT_EQ(t->connection().queryInt("SELECT COUNT(*) FROM products WHERE name_ar IN ('شاي', 'أرز')"), 2);

    // Nothing chosen: nothing changes.
    EXPECT_FALSE(vm.importFile(QUrl()));
    EXPECT_EQ(vm.errorCount(), 1);
}

namespace {
// CSV with the four-column header and `count` rows priced 5, each with its own name and a barcode
// counting up from 900000, so no two rows collide.
QByteArray productLines(int count) {
    QByteArray csv = "الاسم,الباركود,الفئة,سعر البيع\n";
    for (int i = 0; i < count; ++i) csv += QStringLiteral("صنف %1,%2,,5\n").arg(i).arg(900000 + i).toUtf8();
    return csv;
}
}  // namespace

// Leaving the screen during an import never waits for the worker: here the
// file stays locked for writing until the view model is gone, so a wait
// would end only with the worker's busy timeout and a failed import. The
// batch under way is written, the rest is not, and the product lists still
// hear of the new rows.
TEST_F(CatalogUpkeepTest, LeavingTheScreenDuringAnImportDoesNotWaitForIt) {
    const QString file = writeFile("big.csv", productLines(3 * ProductCsvImport::kBatchLines));
    int productsChanged = 0;
    auto watch = t->watch({"products"}, [&] { ++productsChanged; });
    auto count = [&] { return t->connection().queryInt("SELECT COUNT(*) FROM products"); };
    const auto before = count();
    {
        // A second connection takes the write lock, so the worker's first batch waits on it.
        db::Connection blocker(t.path());
        blocker.execute("BEGIN IMMEDIATE");
        auto vm = std::make_unique<CsvImportViewModel>();
        vm->setAuth(&admin);
        ASSERT_TRUE(vm->importFile(QUrl::fromLocalFile(file)));
        // The view model is destroyed while the worker waits, and the lock is released only
        // afterwards. A destructor that waited would block here until the worker's busy timeout.
        vm.reset();
        blocker.execute("COMMIT");
    }
    // The worker writes the batch it had begun and stops there, so exactly one batch of rows is
    // added.
    ASSERT_TRUE(test::waitUntil([&] { return count() > before; }));
    // Waits for the pool's workers to end, so no later batch can land after the count.
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_EQ(count() - before, ProductCsvImport::kBatchLines);
    EXPECT_TRUE(test::waitUntil([&] { return productsChanged > 0; }));
    test::processEvents();
    // The new rows still produce one products notification, even though the view model is gone.
    EXPECT_EQ(productsChanged, 1);
}

// The screen's cancel: the batch under way is written, the message is a
// warning that says how to finish; a file without products is an error.
TEST_F(CatalogUpkeepTest, CancelKeepsWhatWasWrittenAndAnEmptyFileIsAnError) {
    CsvImportViewModel vm;
    vm.setAuth(&admin);
    QSignalSpy finished(&vm, &CsvImportViewModel::finished);
    {
        db::Connection blocker(t.path());  // holds the worker at its first batch until cancelled
        blocker.execute("BEGIN IMMEDIATE");
        ASSERT_TRUE(vm.importFile(QUrl::fromLocalFile(writeFile("big.csv", productLines(1000)))));
        // Cancelling while the worker is held shows the cancelling state straight away.
        vm.cancel();
        EXPECT_TRUE(vm.cancelling());
        EXPECT_EQ(vm.progressText(), "جارٍ الإلغاء…");
        blocker.execute("COMMIT");
    }
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_FALSE(vm.busy());
    EXPECT_FALSE(vm.cancelling());
    // Only the batch under way was written. finished reports success with the cancelled line for
    // that count, and the outcome is a warning.
    EXPECT_EQ(vm.importedCount(), ProductCsvImport::kBatchLines);
    EXPECT_EQ(finished.takeFirst(), (QVariantList{true, ProductCsvImport::cancelledLine(ProductCsvImport::kBatchLines)}));
    EXPECT_EQ(vm.outcomeKind(), "warning");

    // A header with no rows: finished reports failure, and the log and the counts show one file
    // error.
    ASSERT_TRUE(vm.importFile(QUrl::fromLocalFile(writeFile("empty.csv", "الاسم,الباركود,الفئة,سعر البيع\n"))));
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_EQ(finished.takeFirst(), (QVariantList{false, "خطأ في الملف: الملف لا يحتوي على أي منتج"}));
    EXPECT_EQ(vm.outcomeKind(), "error");
    EXPECT_EQ(vm.errorCount(), 1);
    EXPECT_EQ(vm.log()->stringList(), QStringList{"خطأ في الملف: الملف لا يحتوي على أي منتج"});
}
