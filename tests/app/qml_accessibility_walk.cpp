#include "qml_accessibility_walk.h"

#include "core/navigation/route_access.h"

#include <QAccessible>
#include <QHash>
#include <QMetaMethod>

#include <initializer_list>

namespace ledgra::test {

namespace {

// Whether a QML handler (onClicked: …) or a connection listens to one of the
// named signals: a MouseArea that only shows a cursor or a hover does not act.
struct SignalProbe : QObject {
    static bool anyConnected(const QObject* object, std::initializer_list<const char*> names) {
        const QMetaObject* meta = object->metaObject();
        for (int i = 0; i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() != QMetaMethod::Signal) continue;
            for (const char* name : names)
                if (method.name() == name && (object->*(&SignalProbe::isSignalConnected))(method)) return true;
        }
        return false;
    }
};

bool isAny(const QObject* object, std::initializer_list<const char*> classNames) {
    for (const char* name : classNames)
        if (object->inherits(name)) return true;
    return false;
}

// "PrimaryButton" for a component of ours, "Button" for Qt's QQuickButton.
QString typeName(const QObject* object) {
    QString name = QString::fromLatin1(object->metaObject()->className());
    if (const auto suffix = name.indexOf(QLatin1StringView("_QML")); suffix > 0)
        name.truncate(suffix);  // "SelectableCard_QMLTYPE_44_QML_50"
    if (name.startsWith(QLatin1StringView("QQuick"))) name = name.mid(6);
    return name;
}

bool isQmlComponent(const QObject* object) {
    return QByteArray(object->metaObject()->className()).contains("_QML");
}

QString stringProperty(const QObject* object, const char* name) {
    const QVariant value = object->property(name);
    return value.metaType() == QMetaType::fromType<QString>() ? value.toString().trimmed() : QString();
}

// The icon an icon-only button shows: Qt's icon.name, our iconName, or the
// name of the AppIcon drawn inside it.
QString iconOf(const QQuickItem* item) {
    const QVariant icon = item->property("icon");
    if (const QMetaObject* gadget = icon.metaType().metaObject()) {
        const int index = gadget->indexOfProperty("name");
        if (index >= 0) {
            const QString name = gadget->property(index).readOnGadget(icon.constData()).toString();
            if (!name.isEmpty()) return name;
        }
    }
    if (const QString name = stringProperty(item, "iconName"); !name.isEmpty()) return name;
    const QList<QQuickItem*> children = item->childItems();
    for (const QQuickItem* child : children) {
        if (typeName(child) == QLatin1StringView("AppIcon")) return stringProperty(child, "name");
        if (const QString inner = iconOf(child); !inner.isEmpty()) return inner;
    }
    return {};
}

// Where the control sits: its nearest named or component ancestors, outermost first.
QString whereIs(const QQuickItem* item) {
    QStringList trail;
    for (const QQuickItem* up = item->parentItem(); up != nullptr && trail.size() < 3; up = up->parentItem()) {
        if (!up->objectName().isEmpty()) trail.prepend(typeName(up) + u'#' + up->objectName());
        else if (isQmlComponent(up)) trail.prepend(typeName(up));
    }
    return trail.isEmpty() ? QStringLiteral("the screen itself") : trail.join(QStringLiteral(" > "));
}

QString describe(const QQuickItem* item, const QString& screen, const QString& kind) {
    QStringList parts{kind};
    if (!item->objectName().isEmpty()) parts << QStringLiteral("objectName=\"%1\"").arg(item->objectName());
    if (const QString text = stringProperty(item, "text"); !text.isEmpty()) parts << QStringLiteral("text=\"%1\"").arg(text);
    if (const QString hint = stringProperty(item, "placeholderText"); !hint.isEmpty())
        parts << QStringLiteral("placeholder=\"%1\"").arg(hint);
    if (const QString icon = iconOf(item); !icon.isEmpty()) parts << QStringLiteral("icon=\"%1\"").arg(icon);
    return QStringLiteral("%1: %2 in %3").arg(screen, parts.join(u' '), whereIs(item));
}

}  // namespace

QStringList AccessibilityWalk::shellPaths() const {
    return routes::shellPaths();
}

QString AccessibilityWalk::accessibleName(QObject* item) {
    if (item == nullptr) return {};
    // What the item says itself (Accessible.name), as the platform's accessibility interface reads it.
    if (QAccessibleInterface* face = QAccessible::queryAccessibleInterface(item)) {
        const QString name = face->text(QAccessible::Name).trimmed();
        if (!name.isEmpty()) return name;
    }
    // Else what Qt Quick Controls give it whenever a screen reader has turned
    // accessibility on: a button its text, a combo box its shown text. The
    // offscreen platform has no screen reader to turn it on, so the rule is
    // applied here.
    if (item->inherits("QQuickAbstractButton")) return stringProperty(item, "text");
    if (item->inherits("QQuickComboBox")) return stringProperty(item, "displayText");
    return {};
}

QStringList AccessibilityWalk::unnamedControls(QQuickItem* root, const QString& screen, QQuickItem* skip) {
    QStringList found;
    if (root == nullptr) return {QStringLiteral("%1: nothing to walk (no item)").arg(screen)};
    walk(root, skip, screen, found);
    // The rows of a list repeat their controls: one line per kind, with a count.
    QStringList folded;
    QHash<QString, int> counts;
    for (const QString& line : found)
        if (counts[line]++ == 0) folded << line;
    for (QString& line : folded)
        if (counts[line] > 1) line += QStringLiteral(" (×%1)").arg(counts[line]);
    return folded;
}

void AccessibilityWalk::walk(QQuickItem* item, QQuickItem* skip, const QString& screen, QStringList& out) {
    if (item == skip || !item->isVisible() || item->opacity() <= 0.0) return;
    if (item->isEnabled()) {
        QString kind;
        bool namedByParent = false;
        QQuickItem* parent = item->parentItem();
        if (isAny(item, {"QQuickAbstractButton", "QQuickComboBox", "QQuickSpinBox", "QQuickSlider", "QQuickRangeSlider",
                         "QQuickDial", "QQuickTumbler"})) {
            kind = typeName(item);
        } else if (isAny(item, {"QQuickTextInput", "QQuickTextEdit"})) {
            // The text inside a SpinBox or an editable ComboBox is part of that control.
            const bool partOfControl = parent != nullptr && isAny(parent, {"QQuickSpinBox", "QQuickComboBox"})
                                       && parent->property("contentItem").value<QQuickItem*>() == item;
            if (!partOfControl && (!item->property("readOnly").toBool() || item->activeFocusOnTab())) kind = typeName(item);
        } else if (item->inherits("QQuickMouseArea")) {
            if (SignalProbe::anyConnected(item, {"clicked", "pressed", "released", "doubleClicked", "pressAndHold"})) {
                kind = QStringLiteral("MouseArea");
                namedByParent = true;
            }
        } else if (item->activeFocusOnTab()) {
            kind = typeName(item) + QStringLiteral(" (takes Tab focus)");
        }
        // Pointer handlers belong to the item they are declared in.
        if (kind.isEmpty()) {
            for (const QObject* child : item->children()) {
                if (child->inherits("QQuickTapHandler") && child->property("enabled").toBool()
                    && SignalProbe::anyConnected(child, {"tapped", "singleTapped", "doubleTapped", "longPressed"})) {
                    kind = typeName(item) + QStringLiteral(" with a TapHandler");
                    break;
                }
            }
        }
        if (!kind.isEmpty() && accessibleName(item).isEmpty()
            && !(namedByParent && parent != nullptr && !accessibleName(parent).isEmpty()))
            out << describe(item, screen, kind);
    }
    const QList<QQuickItem*> children = item->childItems();
    for (QQuickItem* child : children) walk(child, skip, screen, out);
}

}  // namespace ledgra::test
