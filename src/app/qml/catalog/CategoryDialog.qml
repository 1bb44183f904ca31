import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// Adds or edits one category of the business type: preview, picture removal,
// name, icon, colour, order and whether the sales screen shows it.
AppDialog {
    id: dialog
    objectName: "categoryDialog"
    property string businessType: ""
    property alias form: form
    signal saved(string text)

    function begin(categoryId) {
        form.open(Number(categoryId))
        nameField.text = form.name
        orderField.text = form.sortOrder
        body.scrollToTop()
        open()
    }

    CategoryFormViewModel {
        id: form
        auth: Bootstrap.auth
        businessType: dialog.businessType
        onFinished: (ok, text) => { if (!ok) return
            dialog.close()
            dialog.saved(text)
        }
    }

    title: form.title
    preferredWidth: 440
    contentItem: DialogForm {
        id: body
        errorText: form.errorText
        errorName: "categoryFormError"
        acceptText: "حفظ"
        acceptIcon: "check"
        acceptName: "saveCategoryButton"
        busy: form.saving
        onCancelClicked: dialog.close()
        onAcceptClicked: form.save()

        CategoryBadge {
            objectName: "categoryPreview"
            Layout.fillWidth: true
            Layout.preferredHeight: width / 2.6
            imageUrl: form.imageUrl
            iconName: form.iconName
            tone: form.color
            tint: form.tint
            iconSize: 48
        }
        ImageChooser {
            id: chooser
            onStored: (path) => { pictureError.text = ""; form.imagePath = path }
            onFailed: (message) => pictureError.text = message
        }
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: 8
            Button {
                objectName: "pickPictureButton"
                implicitHeight: 48
                enabled: !chooser.busy
                text: "اختيار صورة"
                onClicked: { pictureError.text = ""; chooser.pick("categories") }
            }
            BusyIndicator { running: chooser.busy; visible: running; implicitWidth: 32; implicitHeight: 32 }
            Button {
                objectName: "removePictureButton"
                implicitHeight: 48
                flat: true
                enabled: form.hasImage
                text: "إزالة الصورة"
                icon.name: ""
                onClicked: form.clearImage()
            }
        }
        FieldError { id: pictureError; objectName: "categoryPictureError" }
        AppTextField {
            id: nameField
            objectName: "categoryNameField"
            label: "اسم الفئة"
            onEdited: (text) => form.name = text
        }
        FieldError { objectName: "categoryNameError"; text: form.nameError }

        Label {
            text: "الأيقونة"
            font.pixelSize: Theme.fontBody
            font.weight: Font.DemiBold
            color: Theme.onSurfaceVariant
        }
        ComboBox {
            id: iconBox
            objectName: "categoryIconBox"
            Accessible.name: "الأيقونة"
            Layout.fillWidth: true
            implicitHeight: 52
            model: form.iconOptions
            textRole: "name"
            currentIndex: form.iconIndex
            onActivated: (index) => form.iconIndex = index
            delegate: ItemDelegate {
                required property var modelData
                required property int index
                width: iconBox.width
                height: 48
                highlighted: iconBox.highlightedIndex === index
                contentItem: RowLayout {
                    spacing: 10
                    AppIcon { name: modelData.key; size: 22; color: Theme.onSurfaceVariant }
                    Label { Layout.fillWidth: true; text: modelData.name; font.pixelSize: Theme.fontBodyLarge; color: Theme.onSurface }
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            Rectangle {
                objectName: "currentColorDisc"
                Layout.preferredWidth: 44
                Layout.preferredHeight: 44
                radius: 22
                color: form.color
                border.width: 1
                border.color: Theme.outlineVariant
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    text: "لون الفئة"
                    font.pixelSize: Theme.fontBodyLarge
                    font.weight: Font.DemiBold
                    color: Theme.onSurface
                }
                Label {
                    Layout.fillWidth: true
                    text: "اختر اللون من الدوائر وسيظهر هنا وفي شاشة البيع"
                    wrapMode: Text.WordWrap
                    font.pixelSize: Theme.fontCaption
                    color: Theme.onSurfaceVariant
                }
            }
        }
        Flow {
            objectName: "swatches"
            Layout.fillWidth: true
            spacing: 8
            Repeater {
                model: form.swatches
                delegate: AbstractButton {
                    required property string modelData
                    required property int index
                    objectName: "swatch" + index
                    Accessible.name: "اللون " + (index + 1)
                    Accessible.checkable: true
                    Accessible.checked: form.colorText === modelData
                    width: 44
                    height: 44
                    onClicked: form.pickColor(modelData)
                    background: Rectangle {
                        radius: 22
                        color: modelData
                        border.width: form.colorText === modelData ? 4 : 1
                        border.color: form.colorText === modelData ? Theme.onSurface : Theme.outlineVariant
                    }
                    contentItem: AppIcon {
                        visible: form.colorText === modelData
                        name: "check"
                        size: 20
                        color: "white"
                    }
                }
            }
        }

        AppTextField {
            id: orderField
            objectName: "categoryOrderField"
            label: "الترتيب"
            inputMethodHints: Qt.ImhDigitsOnly
            validator: IntValidator {}
            onEdited: (text) => form.sortOrder = text
        }
        LabeledSwitch {
            objectName: "categoryVisibleSwitch"
            title: "الفئة ظاهرة في شاشة البيع"
            switchedOn: form.active
            onToggled: (on) => form.active = on
        }
    }
}
