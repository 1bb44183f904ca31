-- Tallyra database as release 8 created it (user_version 8).
-- Frozen history: never edit to follow today's tables; upgrades are tested against it.
CREATE TABLE "users" (
  "id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
  "name" TEXT NOT NULL,
  "pin_code" TEXT NOT NULL,
  "role" TEXT NOT NULL,
  "is_active" INTEGER NOT NULL DEFAULT 1 CHECK ("is_active" IN (0, 1)),
  "is_deleted" INTEGER NOT NULL DEFAULT 0 CHECK ("is_deleted" IN (0, 1)),
  "profile_photo" TEXT,
  "permissions_json" TEXT,
  "created_at" INTEGER NOT NULL DEFAULT (CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER))
);
CREATE TABLE "categories" (
  "id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
  "name_ar" TEXT NOT NULL,
  "icon" TEXT NOT NULL,
  "color" TEXT NOT NULL,
  "image_path" TEXT,
  "business_type" TEXT,
  "sort_order" INTEGER NOT NULL DEFAULT 0,
  "is_active" INTEGER NOT NULL DEFAULT 1 CHECK ("is_active" IN (0, 1)),
  "is_deleted" INTEGER NOT NULL DEFAULT 0 CHECK ("is_deleted" IN (0, 1))
);
CREATE TABLE "products" (
  "id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
  "name_ar" TEXT NOT NULL,
  "barcode" TEXT,
  "category_id" INTEGER,
  "unit_price" INTEGER NOT NULL,
  "cost_price" INTEGER,
  "stock_qty" INTEGER NOT NULL DEFAULT 0,
  "min_stock_alert" INTEGER NOT NULL DEFAULT 0,
  "track_stock" INTEGER NOT NULL DEFAULT 1 CHECK ("track_stock" IN (0, 1)),
  "has_variants" INTEGER NOT NULL DEFAULT 0 CHECK ("has_variants" IN (0, 1)),
  "is_offer" INTEGER NOT NULL DEFAULT 0 CHECK ("is_offer" IN (0, 1)),
  "image_path" TEXT,
  "is_active" INTEGER NOT NULL DEFAULT 1 CHECK ("is_active" IN (0, 1)),
  "is_deleted" INTEGER NOT NULL DEFAULT 0 CHECK ("is_deleted" IN (0, 1)),
  "notes" TEXT,
  "expiry_date" INTEGER,
  "created_at" INTEGER NOT NULL DEFAULT (CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER)),
  "updated_at" INTEGER NOT NULL DEFAULT (CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER))
);
CREATE TABLE "product_variants" (
  "id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
  "product_id" INTEGER NOT NULL,
  "color" TEXT,
  "size" TEXT,
  "sku" TEXT,
  "price_override" INTEGER,
  "stock_qty" INTEGER NOT NULL DEFAULT 0,
  "unit_label" TEXT,
  "stock_multiplier" INTEGER NOT NULL DEFAULT 1,
  "deduct_from_product_stock" INTEGER NOT NULL DEFAULT 0 CHECK ("deduct_from_product_stock" IN (0, 1)),
  "is_deleted" INTEGER NOT NULL DEFAULT 0 CHECK ("is_deleted" IN (0, 1))
);
CREATE TABLE "product_bundle_items" (
  "id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
  "offer_product_id" INTEGER NOT NULL REFERENCES products (id),
  "product_id" INTEGER NOT NULL REFERENCES products (id),
  "variant_id" INTEGER,
  "qty" INTEGER NOT NULL DEFAULT 1,
  "is_deleted" INTEGER NOT NULL DEFAULT 0 CHECK ("is_deleted" IN (0, 1)),
  "created_at" INTEGER NOT NULL DEFAULT (CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER))
);
CREATE TABLE "customers" (
  "id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
  "name" TEXT NOT NULL,
  "phone" TEXT,
  "email" TEXT,
  "address" TEXT,
  "loyalty_points" INTEGER NOT NULL DEFAULT 0,
  "balance" INTEGER NOT NULL DEFAULT 0,
  "notes" TEXT,
  "is_deleted" INTEGER NOT NULL DEFAULT 0 CHECK ("is_deleted" IN (0, 1)),
  "created_at" INTEGER NOT NULL DEFAULT (CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER))
);
CREATE TABLE "customer_phones" (
  "id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
  "customer_id" INTEGER NOT NULL REFERENCES customers (id),
  "phone" TEXT NOT NULL,
  "label" TEXT,
  "is_primary" INTEGER NOT NULL DEFAULT 0 CHECK ("is_primary" IN (0, 1)),
  "is_deleted" INTEGER NOT NULL DEFAULT 0 CHECK ("is_deleted" IN (0, 1)),
  "created_at" INTEGER NOT NULL DEFAULT (CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER))
);
CREATE TABLE "customer_addresses" (
  "id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
  "customer_id" INTEGER NOT NULL REFERENCES customers (id),
  "address" TEXT NOT NULL,
  "label" TEXT,
  "notes" TEXT,
  "is_primary" INTEGER NOT NULL DEFAULT 0 CHECK ("is_primary" IN (0, 1)),
  "is_deleted" INTEGER NOT NULL DEFAULT 0 CHECK ("is_deleted" IN (0, 1)),
  "created_at" INTEGER NOT NULL DEFAULT (CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER))
);
CREATE TABLE "suppliers" (
  "id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
  "name" TEXT NOT NULL,
  "phone" TEXT,
  "address" TEXT,
  "notes" TEXT,
  "is_deleted" INTEGER NOT NULL DEFAULT 0 CHECK ("is_deleted" IN (0, 1))
);
CREATE TABLE "invoices" (
  "id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
  "invoice_number" TEXT NOT NULL,
  "customer_id" INTEGER,
  "user_id" INTEGER NOT NULL,
  "subtotal" INTEGER NOT NULL,
  "discount_amount" INTEGER NOT NULL DEFAULT 0,
  "discount_type" TEXT,
  "tax_amount" INTEGER NOT NULL DEFAULT 0,
  "tax_rate" REAL NOT NULL DEFAULT 0.0,
  "total" INTEGER NOT NULL,
  "paid_amount" INTEGER NOT NULL,
  "change_amount" INTEGER NOT NULL DEFAULT 0,
  "cash_amount" INTEGER NOT NULL DEFAULT 0,
  "payment_method" TEXT NOT NULL,
  "status" TEXT NOT NULL,
  "table_id" INTEGER,
  "customer_phone" TEXT,
  "delivery_address" TEXT,
  "notes" TEXT,
  "is_deleted" INTEGER NOT NULL DEFAULT 0 CHECK ("is_deleted" IN (0, 1)),
  "created_at" INTEGER NOT NULL DEFAULT (CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER))
);
CREATE TABLE "invoice_items" (
  "id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
  "invoice_id" INTEGER NOT NULL,
  "product_id" INTEGER,
  "variant_id" INTEGER,
  "product_name_snapshot" TEXT NOT NULL,
  "unit_price" INTEGER NOT NULL,
  "qty" INTEGER NOT NULL,
  "discount" INTEGER NOT NULL DEFAULT 0,
  "total" INTEGER NOT NULL,
  "bundle_components_json" TEXT,
  "is_deleted" INTEGER NOT NULL DEFAULT 0 CHECK ("is_deleted" IN (0, 1))
);
CREATE TABLE "expenses" (
  "id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
  "category" TEXT NOT NULL,
  "amount" INTEGER NOT NULL,
  "description" TEXT,
  "user_id" INTEGER NOT NULL,
  "is_deleted" INTEGER NOT NULL DEFAULT 0 CHECK ("is_deleted" IN (0, 1)),
  "created_at" INTEGER NOT NULL DEFAULT (CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER))
);
CREATE TABLE "cash_sessions" (
  "id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
  "user_id" INTEGER NOT NULL,
  "opening_balance" INTEGER NOT NULL,
  "closing_balance" INTEGER,
  "total_sales" INTEGER,
  "total_refunds" INTEGER,
  "total_expenses" INTEGER,
  "actual_count" INTEGER,
  "expected_cash" INTEGER,
  "notes" TEXT,
  "opened_at" INTEGER NOT NULL DEFAULT (CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER)),
  "closed_at" INTEGER
);
CREATE TABLE "dining_tables" (
  "id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
  "name" TEXT NOT NULL,
  "capacity" INTEGER NOT NULL DEFAULT 4,
  "status" TEXT NOT NULL DEFAULT 'available',
  "section" TEXT,
  "is_deleted" INTEGER NOT NULL DEFAULT 0 CHECK ("is_deleted" IN (0, 1))
);
CREATE TABLE "orders" (
  "id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
  "table_id" INTEGER,
  "customer_id" INTEGER,
  "user_id" INTEGER NOT NULL,
  "status" TEXT NOT NULL DEFAULT 'pending',
  "notes" TEXT,
  "is_deleted" INTEGER NOT NULL DEFAULT 0 CHECK ("is_deleted" IN (0, 1)),
  "created_at" INTEGER NOT NULL DEFAULT (CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER))
);
CREATE TABLE "order_items" (
  "id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
  "order_id" INTEGER NOT NULL,
  "product_id" INTEGER NOT NULL,
  "qty" INTEGER NOT NULL,
  "notes" TEXT,
  "status" TEXT NOT NULL DEFAULT 'pending',
  "variant_id" INTEGER,
  "is_deleted" INTEGER NOT NULL DEFAULT 0 CHECK ("is_deleted" IN (0, 1))
);
CREATE TABLE "settings" (
  "key" TEXT NOT NULL PRIMARY KEY,
  "value" TEXT
);
CREATE TABLE "print_templates" (
  "id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
  "name" TEXT NOT NULL,
  "paper_size" TEXT NOT NULL,
  "header_text" TEXT,
  "footer_text" TEXT,
  "show_logo" INTEGER NOT NULL DEFAULT 1 CHECK ("show_logo" IN (0, 1)),
  "show_tax" INTEGER NOT NULL DEFAULT 1 CHECK ("show_tax" IN (0, 1)),
  "show_barcode" INTEGER NOT NULL DEFAULT 0 CHECK ("show_barcode" IN (0, 1)),
  "is_default" INTEGER NOT NULL DEFAULT 0 CHECK ("is_default" IN (0, 1))
);
CREATE TABLE "refunds" (
  "id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
  "invoice_id" INTEGER NOT NULL,
  "user_id" INTEGER NOT NULL,
  "reason" TEXT,
  "amount" INTEGER NOT NULL,
  "items_json" TEXT NOT NULL,
  "cash_amount" INTEGER NOT NULL DEFAULT 0,
  "is_deleted" INTEGER NOT NULL DEFAULT 0 CHECK ("is_deleted" IN (0, 1)),
  "created_at" INTEGER NOT NULL DEFAULT (CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER))
);
CREATE TABLE "loyalty_transactions" (
  "id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
  "customer_id" INTEGER NOT NULL,
  "points" INTEGER NOT NULL,
  "type" TEXT NOT NULL,
  "invoice_id" INTEGER,
  "note" TEXT,
  "created_at" INTEGER NOT NULL DEFAULT (CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER))
);
CREATE TABLE "audit_log" (
  "id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
  "user_id" INTEGER,
  "action" TEXT NOT NULL,
  "entity_type" TEXT NOT NULL,
  "entity_id" INTEGER,
  "details" TEXT,
  "created_at" INTEGER NOT NULL DEFAULT (CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER))
);
CREATE TABLE "customer_payments" (
  "id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
  "customer_id" INTEGER NOT NULL REFERENCES customers (id),
  "user_id" INTEGER NOT NULL,
  "amount" INTEGER NOT NULL,
  "created_at" INTEGER NOT NULL DEFAULT (CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER))
);
PRAGMA user_version = 8;
