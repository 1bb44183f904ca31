/*
 * Moves the catalog between devices as a single JSON text. The exporter reads categories,
 * products, variants and offer contents inside one read transaction and streams them in pieces. It
 * also carries selected settings and, for pictures inside the allowed folders, their bytes as
 * base64. The importer parses the whole text, checks its app marker and version, and turns each
 * object into a row with lenient readers. It then writes pictures to the synced folder, and
 * finally empties the four catalog tables and refills them in one transaction.
 */
#include "catalog_snapshot.h"

#include "core/database/connection.h"
#include "core/database/table_ops.h"
#include "core/database/tables/catalog_tables.h"
#include "core/database/tables/service_tables.h"
#include "core/errors/app_error.h"
#include "core/media/picture_paths.h"
#include "core/platform/app_environment.h"
#include "core/settings/setting_keys.h"
#include "sync_protocol.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QSaveFile>

#include <QRegularExpression>

#include <cmath>
#include <unordered_set>

namespace ledgra::sync {

Q_LOGGING_CATEGORY(lcSnapshot, "tallyra.sync.snapshot", QtInfoMsg)

const QStringList& snapshotSettingKeys() {
    // These seven settings travel with the catalog: the export writes them, and the import accepts
    // no other key.
    static const QStringList list{keys::businessType,      keys::setupCompleted, keys::currencySymbol,
                                  keys::decimalPlaces,     keys::taxEnabled,     keys::taxRate,
                                  keys::taxIncludedInPrice};
    return list;
}

// ------------------------------------------------------------ picture folders

namespace {

// Backslashes count as separators here, and any segment equal to ".." makes this true: "a/../b" is
// refused, but "a..b/c" is not.
bool hasParentSegment(const QString& path) {
    const QStringList parts = QString(path).replace(u'\\', u'/').split(u'/');
    return parts.contains(QStringLiteral(".."));
}

// The path must lie strictly below the folder. Because of the appended slash, "/d/media/x" is
// inside "/d/media", while "/d/media" itself and "/d/media2/x" are not.
bool isInside(const QString& canonicalPath, const QString& canonicalFolderPath) {
    return !canonicalFolderPath.isEmpty() && canonicalPath.startsWith(canonicalFolderPath + u'/') &&
           canonicalPath.size() > canonicalFolderPath.size() + 1;
}

// Where `absolute` leads once every existing part of it is resolved: the
// nearest existing ancestor made canonical, with the rest appended.
QString resolvedPath(const QString& absolute) {
    // Climbs at most 64 levels towards the root, collecting the missing names in rest. For
    // example, if only "/d" exists, "/d/synced/a.png" yields rest "synced/a.png", appended to the
    // canonical form of "/d".
    QString path = QDir::cleanPath(absolute);
    QString rest;
    for (int depth = 0; depth < 64 && !path.isEmpty(); ++depth) {
        const QFileInfo info(path);
        if (info.exists()) {
            const QString canonical = info.canonicalFilePath();
            // An existing part without a canonical form gives an empty answer, and callers then
            // refuse the path.
            if (canonical.isEmpty()) return {};
            return rest.isEmpty() ? canonical : QDir::cleanPath(canonical + u'/' + rest);
        }
        rest = rest.isEmpty() ? info.fileName() : info.fileName() + u'/' + rest;
        const QString parent = info.absolutePath();
        // At the root the parent equals the path, so the loop stops instead of repeating.
        if (parent == path) break;
        path = parent;
    }
    return {};
}

// The folder as the file system resolves it, made or not yet.
QString canonicalFolder(const QString& dataFolder, const QString& name) {
    // The folder is resolved the same way as the picture, so the comparison holds when the data
    // folder sits behind a link or the picture folder does not exist yet.
    return resolvedPath(QDir(QDir(dataFolder).absolutePath()).filePath(name));
}

}  // namespace

// Returns the absolute path, not the resolved one, only when the resolved path lies below one of
// the two picture folders of dataFolder. Text with a backslash, a NUL or a ".." segment is refused
// before it is resolved. With mustExist, the path must also be a regular file.
std::optional<QString> pictureInsideAllowedFolders(const QString& stored, const QString& dataFolder, bool mustExist) {
    const QString text = stored.trimmed();
    if (text.isEmpty() || text.contains(u'\\') || text.contains(QChar(0)) || hasParentSegment(text))
        return std::nullopt;
    const QString absolute = picture_paths::resolve(text, dataFolder);
    if (!QDir::isAbsolutePath(absolute)) return std::nullopt;
    const QFileInfo info(absolute);
    if (mustExist && !info.isFile()) return std::nullopt;
    const QString resolved = resolvedPath(absolute);
    if (resolved.isEmpty()) return std::nullopt;
    for (const QString& folder : {kMediaFolder, kSyncedImagesFolder})
        if (isInside(resolved, canonicalFolder(dataFolder, folder))) return absolute;
    return std::nullopt;
}

// ------------------------------------------------------------ JSON writing

namespace {

void appendString(QByteArray& out, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    out += '"';
    for (const char ch : utf8) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    static const char hex[] = "0123456789abcdef";
                    out += "\\u00";
                    out += hex[c >> 4];
                    out += hex[c & 15];
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
}

// Writes one object's members in the order they are added.
class ObjectWriter {
public:
    // The constructor opens the object and the destructor closes it, so a writer's scope is the
    // object's extent. A nested writer must leave scope before its parent adds another member.
    explicit ObjectWriter(QByteArray& out) : m_out(out) { m_out += '{'; }
    ~ObjectWriter() { m_out += '}'; }
    ObjectWriter(const ObjectWriter&) = delete;
    ObjectWriter& operator=(const ObjectWriter&) = delete;

    // Adds the separator and the quoted name, then returns the buffer so the caller can append the
    // value directly, as appendPicture does. Names are copied without escaping.
    QByteArray& key(const char* name) {
        if (!m_first) m_out += ',';
        m_first = false;
        m_out += '"';
        m_out += name;
        m_out += "\":";
        return m_out;
    }
    void text(const char* name, const QString& v) { appendString(key(name), v); }
    void text(const char* name, const std::optional<QString>& v) {
        if (v)
            text(name, *v);
        else
            key(name) += "null";
    }
    void integer(const char* name, std::int64_t v) { key(name) += QByteArray::number(static_cast<qlonglong>(v)); }
    void integer(const char* name, const std::optional<std::int64_t>& v) {
        if (v)
            integer(name, *v);
        else
            key(name) += "null";
    }
    void boolean(const char* name, bool v) { key(name) += v ? "true" : "false"; }
    void time(const char* name, const QDateTime& v) { text(name, isoLocalTime(v)); }
    // An absent or invalid date is written as JSON null.
    void time(const char* name, const std::optional<QDateTime>& v) {
        if (v && v->isValid())
            time(name, *v);
        else
            key(name) += "null";
    }

private:
    QByteArray& m_out;
    bool m_first = true;
};

// The picture object of a row, or null: only files inside the allowed
// folders, at most 5 MiB and not empty, travel.
void appendPicture(QByteArray& out, const std::optional<QString>& stored, const QString& dataFolder) {
    // A missing or blank path, and every failed check below, write null, so the row still goes
    // out, just without a picture.
    if (!stored || stored->trimmed().isEmpty()) {
        out += "null";
        return;
    }
    const auto path = pictureInsideAllowedFolders(*stored, dataFolder, true);
    if (!path) {
        out += "null";
        return;
    }
    QFile file(*path);
    // The size is checked before opening and again on the bytes read. Reading one byte past the
    // limit catches a file that grew between the two checks.
    const qint64 size = file.size();
    if (size <= 0 || size > kMaxPictureBytes || !file.open(QIODevice::ReadOnly)) {
        out += "null";
        return;
    }
    const QByteArray bytes = file.read(kMaxPictureBytes + 1);
    if (bytes.isEmpty() || bytes.size() > kMaxPictureBytes) {
        out += "null";
        return;
    }
    // Only the last segment of the stored path travels as the name; keptPicturePath on the
    // receiving side puts the row's prefix in front of it.
    const QString lastSegment = stored->trimmed().section(u'/', -1);
    ObjectWriter picture(out);
    picture.text("fileName", safeFileName(lastSegment, QStringLiteral("image.png")));
    // Base64 needs no escaping, so the bytes go straight into the buffer. The picture object is
    // closed when its writer leaves scope at the end of the function.
    picture.key("base64") += '"';
    out += bytes.toBase64();
    out += '"';
}

void writeCategory(QByteArray& out, const Category& c, const QString& dataFolder) {
    ObjectWriter o(out);
    o.integer("id", c.id);
    o.text("nameAr", c.nameAr);
    o.text("icon", c.icon);
    o.text("color", c.color);
    o.text("imagePath", c.imagePath);
    // The picture object follows imagePath. The importer uses the picture first and falls back to
    // the path.
    appendPicture(o.key("image"), c.imagePath, dataFolder);
    o.text("businessType", c.businessType);
    o.integer("sortOrder", c.sortOrder);
    o.boolean("isActive", c.isActive);
    o.boolean("isDeleted", c.isDeleted);
}

void writeProduct(QByteArray& out, const Product& p, const QString& dataFolder) {
    ObjectWriter o(out);
    o.integer("id", p.id);
    o.text("nameAr", p.nameAr);
    o.text("barcode", p.barcode);
    o.integer("categoryId", p.categoryId);
    o.integer("unitPrice", p.unitPrice);
    o.integer("costPrice", p.costPrice);
    o.integer("stockQty", p.stockQty);
    o.integer("minStockAlert", p.minStockAlert);
    o.boolean("trackStock", p.trackStock);
    o.boolean("hasVariants", p.hasVariants);
    o.boolean("isOffer", p.isOffer);
    o.text("imagePath", p.imagePath);
    appendPicture(o.key("image"), p.imagePath, dataFolder);
    o.boolean("isActive", p.isActive);
    o.boolean("isDeleted", p.isDeleted);
    o.text("notes", p.notes);
    o.time("expiryDate", p.expiryDate);
    o.time("createdAt", p.createdAt);
    o.time("updatedAt", p.updatedAt);
}

void writeVariant(QByteArray& out, const ProductVariant& v) {
    ObjectWriter o(out);
    o.integer("id", v.id);
    o.integer("productId", v.productId);
    o.text("color", v.color);
    o.text("size", v.size);
    o.text("sku", v.sku);
    o.integer("priceOverride", v.priceOverride);
    o.integer("stockQty", v.stockQty);
    o.text("unitLabel", v.unitLabel);
    o.integer("stockMultiplier", v.stockMultiplier);
    o.boolean("deductFromProductStock", v.deductFromProductStock);
    o.boolean("isDeleted", v.isDeleted);
}

void writeBundleItem(QByteArray& out, const ProductBundleItem& b) {
    ObjectWriter o(out);
    o.integer("id", b.id);
    o.integer("offerProductId", b.offerProductId);
    o.integer("productId", b.productId);
    o.integer("variantId", b.variantId);
    o.integer("qty", b.qty);
    o.boolean("isDeleted", b.isDeleted);
    o.time("createdAt", b.createdAt);
}

// Rows per query; a batch shorter than this means the table has no more rows.
constexpr int kRowsPerRead = 500;

}  // namespace

// ------------------------------------------------------------ export

struct CatalogSnapshotWriter::State {
    // The stages run in this order, one JSON section each, and lastId and firstInArray restart at
    // each stage.
    enum class Stage { header, products, variants, bundleItems, done };
    db::Connection conn;
    QString dataFolder;
    Stage stage = Stage::header;
    // Keyset position: the next query asks for ids above this one, so each batch starts after the
    // last row written.
    std::int64_t lastId = 0;
    bool firstInArray = true;
    // Counts the products written, which is what productCount reports; deleted products are not
    // exported.
    std::int64_t products = 0;
    // Tells the destructor whether a COMMIT is still owed.
    bool inTransaction = false;

    State(const QString& path, QString folder) : conn(path), dataFolder(std::move(folder)) {}
};

CatalogSnapshotWriter::CatalogSnapshotWriter(const QString& databasePath, const QString& dataFolder)
    : m_state(std::make_unique<State>(databasePath, dataFolder)) {
    // One read transaction: every piece comes from the same state of the file.
    m_state->conn.exec(QStringLiteral("BEGIN"));
    m_state->inTransaction = true;
}

// Ends the read transaction when next() was not run to the end, for example when the writer is
// dropped early or a write threw. A failing COMMIT is only logged, because a destructor must not
// throw.
CatalogSnapshotWriter::~CatalogSnapshotWriter() {
    if (m_state->inTransaction) {
        try {
            m_state->conn.exec(QStringLiteral("COMMIT"));
        } catch (const std::exception& e) {
            qCWarning(lcSnapshot) << "ending the snapshot's read failed:" << e.what();
        }
    }
}

std::int64_t CatalogSnapshotWriter::productCount() const {
    return m_state->products;
}

// Each call appends at least pieceBytes of JSON to out, unless the snapshot ends first, and
// returns false only when called after everything was written. For example, with a 4 MiB piece, a
// catalog of about 9 MiB takes three calls that return true and a fourth that writes nothing and
// returns false.
bool CatalogSnapshotWriter::next(QByteArray& out, qsizetype pieceBytes) {
    State& s = *m_state;
    using Stage = State::Stage;
    const qsizetype start = out.size();
    // Measured from this call's start, because out may already hold earlier pieces, as it does in
    // exportCatalogSnapshot.
    auto full = [&] { return out.size() - start >= pieceBytes; };
    // The next rows of one table after the last id written; true once it has no more.
    auto rowsOf = [&]<class R>(std::type_identity<R>, const char* where, const auto& write) {
        const auto rows =
            db::selectRows<R>(s.conn, QString::fromLatin1(where), {s.lastId}, QStringLiteral("id"), kRowsPerRead);
        for (const R& row : rows) {
            if (!s.firstInArray) out += ',';
            s.firstInArray = false;
            write(row);
            s.lastId = row.id;
        }
        // For example, 1200 rows are read as 500, 500 and 200, and the short last batch ends the
        // table. Exactly 1000 rows need a third, empty read.
        return static_cast<int>(rows.size()) < kRowsPerRead;
    };
    // Closes one array, opens the next, and resets the keyset so the next table starts from its
    // first id.
    auto moveTo = [&](Stage next, const char* between) {
        out += between;
        s.stage = next;
        s.lastId = 0;
        s.firstInArray = true;
    };
    while (!full()) {
        switch (s.stage) {
            case Stage::header: {
                // The header is built in its own buffer and appended whole, so it is never split
                // across pieces.
                const auto settings = db::selectRows<Setting>(s.conn);
                auto valueOf = [&](const QString& key) -> std::optional<QString> {
                    for (const auto& row : settings)
                        if (row.key == key) return row.value;
                    return std::nullopt;
                };
                QByteArray head;
                {
                    ObjectWriter top(head);
                    top.boolean("ok", true);
                    top.integer("version", 1);
                    top.text("app", QStringLiteral("Tallyra"));
                    const auto name = valueOf(keys::deviceName);
                    top.text("deviceName", name ? *name : defaultPrimaryName());
                    top.text("exportedAt", isoLocalTime(AppEnvironment::now()));
                    {
                        ObjectWriter carried(top.key("settings"));
                        for (const QString& key : snapshotSettingKeys())
                            carried.text(key.toLatin1().constData(), valueOf(key));
                    }
                    top.key("categories") += '[';
                    bool first = true;
                    // Only categories that are not deleted are sent, in display order.
                    for (const auto& c : db::selectRows<Category>(s.conn, QStringLiteral("is_deleted = 0"), {},
                                                                  QStringLiteral("sort_order, id"))) {
                        if (!first) head += ',';
                        first = false;
                        writeCategory(head, c, s.dataFolder);
                    }
                    head += ']';
                }
                head.chop(1);  // the object goes on with the products; the last piece closes it
                out += head;
                // Products are the first array and continue the still-open top object. moveTo adds
                // the later arrays, and the final "]}" closes both the last array and the object.
                out += ",\"products\":[";
                s.stage = Stage::products;
                s.lastId = 0;
                s.firstInArray = true;
                break;
            }
            case Stage::products:
                // Deleted products stay out. Variants and offer contents below are sent whatever
                // their state, including those of deleted products.
                if (rowsOf(std::type_identity<Product>{}, "is_deleted = 0 AND id > ?", [&](const Product& p) {
                        writeProduct(out, p, s.dataFolder);
                        ++s.products;
                    }))
                    moveTo(Stage::variants, "],\"variants\":[");
                break;
            case Stage::variants:
                if (rowsOf(std::type_identity<ProductVariant>{}, "id > ?",
                           [&](const ProductVariant& v) { writeVariant(out, v); }))
                    moveTo(Stage::bundleItems, "],\"bundleItems\":[");
                break;
            case Stage::bundleItems:
                if (rowsOf(std::type_identity<ProductBundleItem>{}, "id > ?",
                           [&](const ProductBundleItem& b) { writeBundleItem(out, b); })) {
                    moveTo(Stage::done, "]}");
                    // The last table has been read, so the read transaction ends here instead of
                    // in the destructor.
                    s.conn.exec(QStringLiteral("COMMIT"));
                    s.inTransaction = false;
                }
                break;
            // When reached in the same call that finished the last table, this reports whether
            // that call wrote anything. On any later call it returns false.
            case Stage::done: return out.size() > start;
        }
    }
    return true;
}

// Collects every piece into one buffer, with each call adding about 4 MiB.
SnapshotBytes exportCatalogSnapshot(const QString& databasePath, const QString& dataFolder) {
    CatalogSnapshotWriter writer(databasePath, dataFolder);
    SnapshotBytes snapshot;
    while (writer.next(snapshot.json, 4 * 1024 * 1024)) {
    }
    snapshot.productCount = writer.productCount();
    return snapshot;
}

// ------------------------------------------------------------ import

namespace {

// Every refusal shows the user the same unreadable-snapshot message; the detail goes only into the
// second text.
[[noreturn]] void refuse(const QString& detail) {
    throw AppError(unreadableSnapshotMessage(), QStringLiteral("catalog snapshot refused: ") + detail);
}

// A value's text as the reading rules see it; missing and null give none.
std::optional<QString> textOf(const QJsonValue& v) {
    switch (v.type()) {
        case QJsonValue::String: return v.toString();
        case QJsonValue::Bool: return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        case QJsonValue::Double: {
            const double d = v.toDouble();
            // Whole numbers below 9e15 in size become plain integer text, so 12.0 becomes "12".
            // Other numbers keep 17 significant digits, so 12.5 stays "12.5".
            if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.0e15)
                return QString::number(static_cast<qint64>(d));
            return QString::number(d, 'g', 17);
        }
        default: return std::nullopt;
    }
}

// Missing or null values and text that is not an integer give the fallback: "12.5" and "abc" both
// read as the fallback, while " 7 " reads as 7.
std::int64_t readInt(const QJsonValue& v, std::int64_t fallback = 0) {
    const auto text = textOf(v);
    if (!text) return fallback;
    bool ok = false;
    const qlonglong n = text->trimmed().toLongLong(&ok);
    return ok ? n : fallback;
}

std::optional<std::int64_t> readOptionalInt(const QJsonValue& v) {
    const auto text = textOf(v);
    // Blank text and the word "null" both mean no value.
    if (!text || text->trimmed().isEmpty() || text->trimmed() == u"null") return std::nullopt;
    bool ok = false;
    const qlonglong n = text->trimmed().toLongLong(&ok);
    return ok ? std::optional<std::int64_t>(n) : std::nullopt;
}

std::optional<QString> readOptionalText(const QJsonValue& v) {
    const auto text = textOf(v);
    if (!text) return std::nullopt;
    const QString t = text->trimmed();
    if (t.isEmpty() || t == u"null") return std::nullopt;
    return t;
}

// Unlike readOptionalText, this keeps the text untrimmed and keeps a blank string.
QString readText(const QJsonValue& v, const QString& fallback) {
    return textOf(v).value_or(fallback);
}

bool readBool(const QJsonValue& v, bool fallback = false) {
    // A JSON true or false is taken directly. Otherwise "1" and "0", the numbers 1 and 0, and
    // "true" or "false" in any case are understood; anything else gives the fallback.
    if (v.isBool()) return v.toBool();
    const auto text = textOf(v);
    if (!text) return fallback;
    const QString t = text->trimmed().toLower();
    if (t == u"true" || t == u"1") return true;
    if (t == u"false" || t == u"0") return false;
    return fallback;
}

std::optional<QDateTime> readDate(const QJsonValue& v) {
    const auto text = textOf(v);
    if (!text || text->trimmed().isEmpty() || text->trimmed() == u"null") return std::nullopt;
    QString t = text->trimmed();
    // More than three digits of a second are more than the file keeps.
    static const QRegularExpression fraction(QStringLiteral("(\\.\\d{3})\\d+"));
    // For example, a time ending in ".123456" is cut to ".123", so parsing with milliseconds
    // accepts it.
    t.replace(fraction, QStringLiteral("\\1"));
    QDateTime parsed = QDateTime::fromString(t, Qt::ISODateWithMs);
    // An unparsable date reads as none, and callers that have a default use the import time
    // instead.
    if (!parsed.isValid()) return std::nullopt;
    return parsed;
}

// Holds a row's picture JSON until parsing is over; each entry is matched to its row by position
// in the row vector.
struct IncomingPicture {
    QString prefix;  // "category_5", "product_12"
    QString folder;  // "categories", "products"
    QJsonValue picture;
    QJsonValue imagePath;
};

// The stored path a row keeps: the written copy of its picture, else the
// path it came with when that lies inside this device's picture folders.
std::optional<QString> keptPicturePath(const IncomingPicture& in, const QString& dataFolder) {
    // The incoming path is kept only when it already points inside this device's picture folders.
    // It need not exist, and it is rewritten in stored form.
    auto incomingPath = [&]() -> std::optional<QString> {
        const auto path = readOptionalText(in.imagePath);
        if (!path) return std::nullopt;
        if (!pictureInsideAllowedFolders(*path, dataFolder, false)) return std::nullopt;
        return picture_paths::toStored(picture_paths::resolve(*path, dataFolder), dataFolder);
    };
    if (!in.picture.isObject()) return incomingPath();
    const QJsonObject picture = in.picture.toObject();
    const QJsonValue base64 = picture.value(QStringLiteral("base64"));
    // An absent, empty, oversized, undecodable or unreadable picture falls back to the row's path
    // instead of failing the import.
    if (!base64.isString() || base64.toString().isEmpty()) return incomingPath();
    const QString text = base64.toString();
    if (text.size() > kMaxPictureBase64) {
        qCInfo(lcSnapshot) << in.prefix << "picture dropped: its text is" << text.size() << "characters";
        return incomingPath();
    }
    // Decoding stops at any invalid base64 character instead of skipping it.
    const auto result = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!result) return incomingPath();
    const QByteArray* decoded = &*result;
    if (decoded->isEmpty() || decoded->size() > kMaxPictureBytes) return incomingPath();
    // Only a picture this device can read is kept.
    QBuffer buffer;
    buffer.setData(*decoded);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (reader.read().isNull()) {
        qCInfo(lcSnapshot) << in.prefix << "picture dropped: not a readable picture";
        return incomingPath();
    }
    // For example, fileName "shoe.jpg" with prefix "product_12" is written as
    // products/product_12_shoe.jpg under the synced folder, provided safeFileName keeps that name.
    // The prefix keeps two rows with the same file name apart.
    const QString name = safeFileName(readText(picture.value(QStringLiteral("fileName")), QString()),
                                      in.prefix + QStringLiteral(".png"));
    const qsizetype dot = name.lastIndexOf(u'.');
    // A name with no dot, or whose only dot is its first character, gets ".png".
    const QString extension = dot > 0 ? name.mid(dot) : QStringLiteral(".png");
    const QString base = safeFileName(dot > 0 ? name.left(dot) : name, in.prefix);
    const QString folder = QDir(dataFolder).filePath(kSyncedImagesFolder + u'/' + in.folder);
    if (!QDir().mkpath(folder)) {
        qCWarning(lcSnapshot) << "cannot make" << folder;
        return incomingPath();
    }
    const QString target = QDir(folder).filePath(in.prefix + u'_' + base + extension);
    // Never through a link someone left under that name.
    if (QFileInfo(target).isSymLink() && !QFile::remove(target)) return incomingPath();
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves no partial picture under the target name.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) || file.write(*decoded) != decoded->size() || !file.commit()) {
        qCWarning(lcSnapshot) << "writing" << target << "failed:" << file.errorString();
        return incomingPath();
    }
    // The stored form of the written copy replaces whatever path came with the row.
    return picture_paths::toStored(target, dataFolder);
}

// A missing optional array gives no rows. A missing required array, or any key present but not
// holding an array, refuses the snapshot. Elements that are not objects are dropped without
// notice.
std::vector<QJsonObject> objectsOf(const QJsonObject& top, const QString& key, bool required) {
    const QJsonValue value = top.value(key);
    if (value.isUndefined() && !required) return {};
    if (!value.isArray()) refuse(QStringLiteral("\"%1\" is not an array").arg(key));
    std::vector<QJsonObject> objects;
    const QJsonArray array = value.toArray();
    objects.reserve(static_cast<std::size_t>(array.size()));
    for (const QJsonValue& element : array)
        if (element.isObject()) objects.push_back(element.toObject());
    return objects;
}

// Inserts rows; a second row with the same id replaces the first.
using RowProgress = std::function<void()>;

template <class R>
void upsertAll(db::Connection& conn, const std::vector<R>& rows, const RowProgress& tick) {
    const auto& t = db::tableFor<R>();
    const auto& cols = t.columns();
    QStringList names, marks, sets;
    for (const auto& c : cols) {
        names << u'"' + c.name + u'"';
        marks << QStringLiteral("?");
        if (c.name != u"id") sets << QStringLiteral("\"%1\" = excluded.\"%1\"").arg(c.name);
    }
    const QString sql = QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3) ON CONFLICT(\"id\") DO UPDATE SET %4")
                            .arg(t.name(), names.join(u','), marks.join(u','), sets.join(u','));
    db::Statement& st = conn.prepare(sql);
    db::SqlParams params(cols.size());
    for (const R& row : rows) {
        for (std::size_t i = 0; i < cols.size(); ++i) {
            params[i] = cols[i].read(row);
            db::validateColumnValue(t.name(), cols[i], params[i]);
        }
        st.bindAll(params);
        while (st.step()) {
        }
        tick();
    }
    st.reset();
}

}  // namespace

// Parses and checks the whole snapshot before touching the database, so every refuse() happens
// while the tables are untouched. Pictures are written next, outside the transaction. Then, in one
// transaction, the catalog tables are emptied and refilled and the carried settings stored.
// Returns the number of product objects received, deleted ones included.
std::int64_t importCatalogSnapshot(db::Connection& conn, QByteArray json, const QString& dataFolder,
                                   const std::function<void(qint64 done, qint64 total)>& progress) {
    std::vector<Category> categories;
    std::vector<Product> products;
    std::vector<ProductVariant> variants;
    std::vector<ProductBundleItem> bundleItems;
    std::vector<std::pair<QString, std::optional<QString>>> settings;
    std::vector<IncomingPicture> categoryPictures, productPictures;
    {
        QJsonParseError error{};
        QJsonDocument document = QJsonDocument::fromJson(json, &error);
        json = {};  // the text is no longer needed; only the parsed form stays
        if (error.error != QJsonParseError::NoError)
            refuse(QStringLiteral("not JSON at offset %1: %2").arg(error.offset).arg(error.errorString()));
        if (!document.isObject()) refuse(QStringLiteral("not a JSON object"));
        const QJsonObject top = document.object();
        document = {};
        if (top.value(QStringLiteral("app")) != QJsonValue(QStringLiteral("Tallyra")))
            refuse(QStringLiteral("\"app\" is not \"Tallyra\""));
        // Only the number 1 matches; the text "1" is refused.
        if (top.value(QStringLiteral("version")) != QJsonValue(1)) refuse(QStringLiteral("\"version\" is not 1"));
        const auto categoryObjects = objectsOf(top, QStringLiteral("categories"), true);
        const auto productObjects = objectsOf(top, QStringLiteral("products"), true);
        const auto variantObjects = objectsOf(top, QStringLiteral("variants"), false);
        const auto bundleObjects = objectsOf(top, QStringLiteral("bundleItems"), false);
        const QJsonValue carried = top.value(QStringLiteral("settings"));
        // A missing or null settings value is accepted and carries nothing.
        if (!carried.isUndefined() && !carried.isNull() && !carried.isObject())
            refuse(QStringLiteral("\"settings\" is not an object"));

        // One import time fills every missing createdAt and updatedAt, so those rows share a
        // single timestamp.
        const QDateTime now = AppEnvironment::now();
        categories.reserve(categoryObjects.size());
        for (const QJsonObject& o : categoryObjects) {
            Category c;
            // A missing or unreadable id reads as 0, so all such rows share that one id.
            c.id = readInt(o.value(QStringLiteral("id")));
            c.nameAr = readText(o.value(QStringLiteral("nameAr")), QString());
            c.icon = readText(o.value(QStringLiteral("icon")), QStringLiteral("category"));
            c.color = readText(o.value(QStringLiteral("color")), QStringLiteral("#2563EB"));
            c.businessType = readOptionalText(o.value(QStringLiteral("businessType")));
            c.sortOrder = readInt(o.value(QStringLiteral("sortOrder")));
            c.isActive = readBool(o.value(QStringLiteral("isActive")), true);
            c.isDeleted = readBool(o.value(QStringLiteral("isDeleted")));
            // Every category gets a picture entry, which keeps categoryPictures aligned with
            // categories by index.
            categoryPictures.push_back({QStringLiteral("category_%1").arg(c.id), QStringLiteral("categories"),
                                        o.value(QStringLiteral("image")), o.value(QStringLiteral("imagePath"))});
            categories.push_back(std::move(c));
        }
        products.reserve(productObjects.size());
        for (const QJsonObject& o : productObjects) {
            Product p;
            p.id = readInt(o.value(QStringLiteral("id")));
            p.nameAr = readText(o.value(QStringLiteral("nameAr")), QString());
            p.barcode = readOptionalText(o.value(QStringLiteral("barcode")));
            p.categoryId = readOptionalInt(o.value(QStringLiteral("categoryId")));
            p.unitPrice = readInt(o.value(QStringLiteral("unitPrice")));
            p.costPrice = readOptionalInt(o.value(QStringLiteral("costPrice")));
            p.stockQty = readInt(o.value(QStringLiteral("stockQty")));
            p.minStockAlert = readInt(o.value(QStringLiteral("minStockAlert")));
            p.trackStock = readBool(o.value(QStringLiteral("trackStock")), true);
            p.hasVariants = readBool(o.value(QStringLiteral("hasVariants")));
            p.isOffer = readBool(o.value(QStringLiteral("isOffer")));
            p.isActive = readBool(o.value(QStringLiteral("isActive")), true);
            p.isDeleted = readBool(o.value(QStringLiteral("isDeleted")));
            p.notes = readOptionalText(o.value(QStringLiteral("notes")));
            p.expiryDate = readDate(o.value(QStringLiteral("expiryDate")));
            p.createdAt = readDate(o.value(QStringLiteral("createdAt"))).value_or(now);
            p.updatedAt = readDate(o.value(QStringLiteral("updatedAt"))).value_or(now);
            // Only the pictures' own objects are kept until they are written.
            const QJsonValue picture = o.value(QStringLiteral("image"));
            const QJsonValue imagePath = o.value(QStringLiteral("imagePath"));
            // Missing keys are undefined, not null, so only a product whose image and imagePath
            // are both JSON null gets an empty entry. Its empty prefix later leaves its imagePath
            // untouched. Either way, the entry keeps productPictures aligned with products.
            if (!picture.isNull() || !imagePath.isNull())
                productPictures.push_back(
                    {QStringLiteral("product_%1").arg(p.id), QStringLiteral("products"), picture, imagePath});
            else
                productPictures.push_back({});
            products.push_back(std::move(p));
        }
        variants.reserve(variantObjects.size());
        for (const QJsonObject& o : variantObjects) {
            ProductVariant v;
            v.id = readInt(o.value(QStringLiteral("id")));
            v.productId = readInt(o.value(QStringLiteral("productId")));
            v.color = readOptionalText(o.value(QStringLiteral("color")));
            v.size = readOptionalText(o.value(QStringLiteral("size")));
            v.sku = readOptionalText(o.value(QStringLiteral("sku")));
            v.priceOverride = readOptionalInt(o.value(QStringLiteral("priceOverride")));
            v.stockQty = readInt(o.value(QStringLiteral("stockQty")));
            v.unitLabel = readOptionalText(o.value(QStringLiteral("unitLabel")));
            // A missing or unreadable multiplier reads as 1.
            v.stockMultiplier = readInt(o.value(QStringLiteral("stockMultiplier")), 1);
            v.deductFromProductStock = readBool(o.value(QStringLiteral("deductFromProductStock")));
            v.isDeleted = readBool(o.value(QStringLiteral("isDeleted")));
            variants.push_back(std::move(v));
        }
        std::unordered_set<std::int64_t> productIds;
        productIds.reserve(products.size());
        // Offer contents are checked only against products in this snapshot, deleted ones
        // included, because the catalog tables are about to be emptied.
        for (const Product& p : products) productIds.insert(p.id);
        bundleItems.reserve(bundleObjects.size());
        std::size_t skipped = 0;
        for (const QJsonObject& o : bundleObjects) {
            ProductBundleItem b;
            b.id = readInt(o.value(QStringLiteral("id")));
            b.offerProductId = readInt(o.value(QStringLiteral("offerProductId")));
            b.productId = readInt(o.value(QStringLiteral("productId")));
            b.variantId = readOptionalInt(o.value(QStringLiteral("variantId")));
            b.qty = readInt(o.value(QStringLiteral("qty")), 1);
            b.isDeleted = readBool(o.value(QStringLiteral("isDeleted")));
            b.createdAt = readDate(o.value(QStringLiteral("createdAt"))).value_or(now);
            // An offer's contents point at products of the same snapshot; others
            // (a component deleted on the sender) have nothing to point at here.
            if (!productIds.contains(b.offerProductId) || !productIds.contains(b.productId)) {
                ++skipped;
                continue;
            }
            bundleItems.push_back(std::move(b));
        }
        if (skipped > 0)
            qCInfo(lcSnapshot) << skipped << "offer contents left out: their products are not in the snapshot";
        if (carried.isObject()) {
            const QJsonObject object = carried.toObject();
            for (const QString& key : snapshotSettingKeys()) {
                if (!object.contains(key)) continue;
                const QJsonValue v = object.value(key);
                // Only the carried keys are read. A key present with null is stored as null, and a
                // key that is absent leaves the stored setting alone.
                settings.emplace_back(key, v.isNull() ? std::nullopt : textOf(v));
            }
        }
    }

    // Pictures first: a picture that cannot be written leaves its row the
    // path it may keep, and never stops the import.
    for (std::size_t i = 0; i < categories.size(); ++i)
        categories[i].imagePath = keptPicturePath(categoryPictures[i], dataFolder);
    for (std::size_t i = 0; i < products.size(); ++i)
        if (!productPictures[i].prefix.isEmpty())
            products[i].imagePath = keptPicturePath(productPictures[i], dataFolder);
    // Releases the kept picture JSON before the rows are written.
    categoryPictures.clear();
    productPictures.clear();

    db::Transaction tx(conn);
    // Children are deleted before parents: offer contents and variants go before the products and
    // categories they point at.
    conn.exec(
        QStringLiteral("DELETE FROM product_bundle_items; DELETE FROM product_variants; "
                       "DELETE FROM products; DELETE FROM categories"));
    const qint64 totalRows =
        static_cast<qint64>(categories.size() + products.size() + variants.size() + bundleItems.size());
    qint64 written = 0;
    // Reports every 2000th row, so 5000 rows give calls at 2000 and 4000, plus the closing call
    // after the commit.
    auto tick = [&] {
        if (++written % 2000 == 0 && progress) progress(written, totalRows);
    };
    // Parents are inserted first, so products find their categories and variants and offer
    // contents find their products. The tables were just emptied, so a conflict can only come from
    // an id repeated in the snapshot.
    upsertAll(conn, categories, tick);
    upsertAll(conn, products, tick);
    upsertAll(conn, variants, tick);
    upsertAll(conn, bundleItems, tick);
    for (const auto& [key, value] : settings) {
        const db::SqlValue stored = value ? db::SqlValue(*value) : db::SqlValue();
        // When no row was updated, the key is new to this file, so it is inserted.
        if (conn.execute(QStringLiteral("UPDATE settings SET value = ? WHERE key = ?"), {stored, key}) == 0)
            conn.execute(QStringLiteral("INSERT INTO settings (key, value) VALUES (?, ?)"), {key, stored});
    }
    tx.commit();
    // The final call reports completion only after the commit.
    if (progress) progress(totalRows, totalRows);
    // Counts every product received, deleted ones included.
    return static_cast<std::int64_t>(products.size());
}

}  // namespace ledgra::sync
