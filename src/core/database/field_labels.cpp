/*
 * Maps internal column names to the Arabic labels used in messages, with a generic label for any
 * column that has none.
 */
#include "field_labels.h"

#include <QHash>

namespace ledgra::db {

QString fieldLabel(const QString& column) {
    // Built once, on the first call. Several columns share one label, for example barcode and sku.
    static const QHash<QString, QString> labels{
        {"name", "الاسم"},
        {"name_ar", "الاسم"},
        {"barcode", "الباركود"},
        {"sku", "الباركود"},
        {"phone", "رقم الهاتف"},
        {"customer_phone", "رقم الهاتف"},
        {"address", "العنوان"},
        {"delivery_address", "العنوان"},
        {"email", "البريد الإلكتروني"},
        {"notes", "الملاحظات"},
        {"note", "الملاحظة"},
        {"description", "الوصف"},
        {"category", "الفئة"},
        {"color", "اللون"},
        {"size", "المقاس"},
        {"unit_label", "وحدة البيع"},
        {"label", "التسمية"},
        {"section", "القسم"},
        {"invoice_number", "رقم الفاتورة"},
        {"product_name_snapshot", "اسم الصنف"},
        {"payment_method", "طريقة الدفع"},
        {"status", "الحالة"},
        {"reason", "السبب"},
        {"header_text", "نص رأس الفاتورة"},
        {"footer_text", "نص ذيل الفاتورة"},
        {"paper_size", "مقاس الورق"},
        {"icon", "الأيقونة"},
        {"role", "الدور"},
        {"discount_type", "نوع الخصم"},
        {"key", "الإعداد"},
        {"value", "القيمة"},
        {"unit_price", "سعر البيع"},
        {"cost_price", "سعر التكلفة"},
        {"stock_qty", "الكمية"},
        {"min_stock_alert", "حد التنبيه"},
    };
    // The lookup is exact and case-sensitive. Any other name, including an empty one, gets the
    // same label as "value".
    return labels.value(column, QStringLiteral("القيمة"));
}

}  // namespace ledgra::db
