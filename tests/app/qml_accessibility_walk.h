#pragma once

#include <QObject>
#include <QQuickItem>
#include <QStringList>

namespace ledgra::test {

// Walks a screen's items as a screen reader would meet them and names the
// controls a user can act on that have no accessible name.
//
// A control counts when it is visible (and not wholly transparent) and enabled
// and is a button of any kind
// (Button, ToolButton, ItemDelegate, Switch, CheckBox, RadioButton, MenuItem,
// TabButton...), an editable text (TextField, TextInput, TextArea, TextEdit),
// a ComboBox, SpinBox, Slider, RangeSlider, Dial or Tumbler, a MouseArea or a
// TapHandler with a handler connected, or any other item that takes the
// keyboard focus on Tab. Its name is its Accessible.name or, as Qt Quick
// Controls do for a screen reader, a button's text and a combo box's shown
// text. A MouseArea or TapHandler is also named by the item it sits on
// (Rectangle { Accessible.name: …; MouseArea {} }).
class AccessibilityWalk : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The paths of the frame's screens, as the router knows them.
    Q_INVOKABLE QStringList shellPaths() const;

    // One line per unnamed control under `root` (identical lines folded into
    // one with a count): "<screen>: <type> objectName=… text=… in <where>".
    // The subtree of `skip` is left out (a loader walked on its own).
    Q_INVOKABLE QStringList unnamedControls(QQuickItem* root, const QString& screen, QQuickItem* skip = nullptr);
    // The name a screen reader reads for `item` ("" when none).
    Q_INVOKABLE QString accessibleName(QObject* item);

private:
    void walk(QQuickItem* item, QQuickItem* skip, const QString& screen, QStringList& out);
};

}  // namespace ledgra::test
