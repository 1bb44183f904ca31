import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// Adds a product (productId 0) or edits one, with its picture and, for an
// offer, the products inside it.
Rectangle {
    id: root
    color: Theme.background
    property alias productId: vm.productId
    property alias vm: vm
    signal backRequested()
    signal saved(string message)
    signal variantsRequested(var productId, string productName)

    ProductFormViewModel {
        id: vm
        businessType: Bootstrap.businessTypeName
        auth: Bootstrap.auth
        onFinished: (ok, message) => { if (ok) root.saved(message) }
        onVariantsRequested: (productId, productName) => root.variantsRequested(productId, productName)
    }
    ImageChooser {
        id: chooser
        onStored: (path) => vm.imagePath = path
        onFailed: (message) => pictureError.text = message
    }
    // The camera's picture goes to the picture store as a chosen file does.
    CameraCaptureDialog {
        id: cameraCapture
        onPictureTaken: (fileUrl) => chooser.store("products", fileUrl)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        AppBar {
            title: vm.title
            showBack: true
            onBackRequested: root.backRequested()
        }

        ColumnLayout {
            Layout.alignment: Qt.AlignCenter
            Layout.margins: 24
            visible: vm.notFound || vm.loadError !== ""
            Label { Layout.alignment: Qt.AlignHCenter; text: vm.notFound ? "المنتج غير موجود" : "تعذر تحميل المنتج"; font.pixelSize: Theme.fontTitle; font.weight: Font.Bold; color: Theme.onSurface }
            Label { Layout.alignment: Qt.AlignHCenter; text: vm.notFound ? "قد يكون المنتج تم حذفه أو نقله من جهاز آخر." : vm.loadError; wrapMode: Text.WordWrap; color: Theme.onSurfaceVariant }
        }

        Flickable {
            id: flick
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: !vm.notFound && vm.loadError === ""
            contentHeight: form.implicitHeight + 48
            clip: true
            ScrollBar.vertical: ScrollBar {}
            // The form may have become shorter: keep the offset inside it.
            onContentHeightChanged: if (contentY > Math.max(0, contentHeight - height)) contentY = Math.max(0, contentHeight - height)

            ColumnLayout {
                id: form
                width: Math.min(640, root.width - 32)
                x: (root.width - width) / 2
                y: 20
                spacing: 12

                // Picture
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12
                    Rectangle {
                        Layout.preferredWidth: 86
                        Layout.preferredHeight: 86
                        radius: 12
                        color: Theme.surfaceContainerHigh
                        clip: true
                        Image { anchors.fill: parent; source: vm.imageUrl; visible: vm.imageUrl.toString() !== ""; fillMode: Image.PreserveAspectCrop; asynchronous: true; sourceSize.width: 172 }
                        AppIcon { anchors.centerIn: parent; visible: vm.imageUrl.toString() === ""; name: "image"; size: 36; color: Theme.outline }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 4
                        Label { text: "صورة المنتج"; font.pixelSize: Theme.fontBodyLarge; font.weight: Font.DemiBold; color: Theme.onSurface }
                        Label { Layout.fillWidth: true; text: "اختيارية وتظهر على كارت المنتج في شاشة البيع."; wrapMode: Text.WordWrap; font.pixelSize: Theme.fontSmall; color: Theme.onSurfaceVariant }
                        Flow {
                            Layout.fillWidth: true
                            spacing: 6
                            Button { objectName: "pickImageButton"; text: "اختيار صورة"; implicitHeight: 40; enabled: !chooser.busy; onClicked: { pictureError.text = ""; chooser.pick("products") } }
                            Button { objectName: "takePictureButton"; text: "تصوير"; implicitHeight: 40; visible: CameraInfo.present; enabled: !chooser.busy; onClicked: { pictureError.text = ""; cameraCapture.open() } }
                            Button { text: "إزالة"; implicitHeight: 40; visible: vm.imagePath !== ""; onClicked: vm.imagePath = "" }
                        }
                        FieldError { id: pictureError; objectName: "pictureError" }
                    }
                }

                AppTextField {
                    objectName: "nameField"
                    label: "اسم المنتج"
                    text: vm.name
                    onEdited: (text) => vm.name = text
                }
                FieldError { objectName: "nameError"; text: vm.nameError }
                AppTextField {
                    objectName: "barcodeField"
                    label: "الباركود (اختياري)"
                    text: vm.barcode
                    onEdited: (text) => vm.barcode = text
                }
                FieldError { objectName: "barcodeError"; text: vm.barcodeError }
                Label { text: "الفئة"; font.pixelSize: Theme.fontBody; font.weight: Font.DemiBold; color: Theme.onSurfaceVariant }
                ComboBox {
                    objectName: "categoryBox"
                    Accessible.name: "الفئة"
                    Layout.fillWidth: true
                    implicitHeight: 48
                    model: vm.categoryOptions
                    textRole: "name"
                    valueRole: "id"
                    currentIndex: vm.categoryIndex
                    onActivated: vm.categoryId = currentValue
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12
                    ColumnLayout {
                        Layout.fillWidth: true
                        AppTextField {
                            objectName: "priceField"
                            figures: true
                            label: "سعر البيع" + ShopFormat.currencyNote
                            text: vm.salePrice
                            inputMethodHints: Qt.ImhFormattedNumbersOnly
                            onEdited: (text) => vm.salePrice = text
                        }
                        FieldError { objectName: "priceError"; text: vm.priceError }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        AppTextField {
                            objectName: "costField"
                            figures: true
                            label: "سعر التكلفة (اختياري)"
                            text: vm.costPrice
                            inputMethodHints: Qt.ImhFormattedNumbersOnly
                            onEdited: (text) => vm.costPrice = text
                        }
                        FieldError { objectName: "costError"; text: vm.costError }
                    }
                }

                LabeledSwitch {
                    objectName: "offerSwitch"
                    title: "هذا المنتج عرض / كومبو"
                    subtitle: "يظهر في نقطة البيع كمنتج عادي بسعر ثابت، ومكوّناته تُستخدم للمطبخ والمخزون."
                    switchedOn: vm.isOffer
                    onToggled: (on) => vm.isOffer = on
                }
                // Offer components
                ColumnLayout {
                    Layout.fillWidth: true
                    visible: vm.isOffer
                    spacing: 6
                    RowLayout {
                        Layout.fillWidth: true
                        Label { Layout.fillWidth: true; text: "مكوّنات العرض"; font.pixelSize: Theme.fontSubtitle; font.weight: Font.Bold; color: Theme.onSurface }
                        Button { objectName: "addComponentButton"; flat: true; text: "إضافة مكوّن"; implicitHeight: 40; onClicked: picker.open() }
                    }
                    Label {
                        Layout.fillWidth: true
                        visible: vm.components.length === 0
                        text: "مثال: وجبة + سندوتش + مشروب. العرض سيظهر في البيع كمنتج واحد."
                        wrapMode: Text.WordWrap
                        color: Theme.onSurfaceVariant
                    }
                    Repeater {
                        model: vm.components
                        delegate: Rectangle {
                            id: line
                            objectName: "componentLine" + index
                            required property int index
                            required property var modelData
                            Layout.fillWidth: true
                            implicitHeight: lineRow.implicitHeight + 16
                            radius: 12
                            color: Theme.surfaceContainerLow
                            RowLayout {
                                id: lineRow
                                anchors.fill: parent
                                anchors.margins: 8
                                ToolButton {
                                    Layout.preferredWidth: 44; Layout.preferredHeight: 44
                                    contentItem: AppIcon { name: "delete_outline"; color: Theme.danger }
                                    ToolTip.text: "حذف"; ToolTip.visible: hovered; Accessible.name: "حذف " + line.modelData.name
                                    onClicked: vm.removeComponent(line.index)
                                }
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 0
                                    Label { Layout.fillWidth: true; horizontalAlignment: Text.AlignLeft; text: line.modelData.name; elide: Text.ElideRight; font.pixelSize: Theme.fontBodyLarge; color: Theme.onSurface }
                                    Label { objectName: "componentQty"; text: line.modelData.qtyText; font.pixelSize: Theme.fontSmall; color: Theme.onSurfaceVariant }
                                }
                                ToolButton {
                                    Layout.preferredWidth: 44; Layout.preferredHeight: 44
                                    contentItem: AppIcon { name: "remove"; color: Theme.primary }
                                    ToolTip.text: "تقليل"; ToolTip.visible: hovered; Accessible.name: "تقليل " + line.modelData.name
                                    onClicked: vm.decreaseComponent(line.index)
                                }
                                ToolButton {
                                    objectName: "increaseComponent"
                                    Layout.preferredWidth: 44; Layout.preferredHeight: 44
                                    contentItem: AppIcon { name: "add"; color: Theme.primary }
                                    ToolTip.text: "زيادة"; ToolTip.visible: hovered; Accessible.name: "زيادة " + line.modelData.name
                                    onClicked: vm.increaseComponent(line.index)
                                }
                            }
                        }
                    }
                }

                LabeledSwitch {
                    objectName: "trackStockSwitch"
                    title: "متابعة مخزون لهذا الصنف"
                    subtitle: vm.trackStockHint
                    enabled: vm.trackStockEnabled
                    switchedOn: vm.trackStock
                    onToggled: (on) => vm.trackStock = on
                }
                RowLayout {
                    Layout.fillWidth: true
                    visible: vm.showQuantities
                    spacing: 12
                    AppTextField { objectName: "stockField"; label: "الكمية الحالية"; placeholderText: "0"; text: vm.stockQty; inputMethodHints: Qt.ImhDigitsOnly; onEdited: (text) => vm.stockQty = text }
                    AppTextField { objectName: "alertField"; label: "حد التنبيه (الحد الأدنى)"; placeholderText: "0"; text: vm.minStockAlert; inputMethodHints: Qt.ImhDigitsOnly; onEdited: (text) => vm.minStockAlert = text }
                }
                FieldError { objectName: "quantityError"; text: vm.quantityError }
                LabeledSwitch {
                    objectName: "variantsSwitch"
                    title: "له مقاسات أو ألوان"
                    subtitle: "استخدمها للملابس والأصناف ذات المتغيرات"
                    enabled: !vm.isOffer
                    switchedOn: vm.hasVariants
                    onToggled: (on) => vm.hasVariants = on
                }
                RowLayout {
                    Layout.fillWidth: true
                    visible: vm.hasVariants
                    Label { Layout.fillWidth: true; text: vm.variantsHint; wrapMode: Text.WordWrap; color: Theme.onSurfaceVariant }
                    Button { visible: vm.editing; text: "إدارة"; implicitHeight: 40; onClicked: vm.openVariants() }
                }
                AppTextArea {
                    id: notesArea
                    objectName: "notesField"
                    Layout.fillWidth: true
                    label: vm.notesLabel
                    lines: 3
                    text: vm.notes
                    placeholderText: vm.notesHint
                    onEdited: (text) => vm.notes = text
                }

                FieldError { objectName: "formError"; text: vm.errorText; font.pixelSize: Theme.fontBody }
                PrimaryButton {
                    objectName: "saveButton"
                    Layout.topMargin: 6
                    text: vm.saveText
                    iconName: "save"
                    enabled: !vm.saving
                    busy: vm.saving
                    onClicked: vm.save()
                }
            }
        }
    }

    OfferComponentPickerDialog {
        id: picker
        objectName: "componentPicker"
        parent: Overlay.overlay
        form: vm
    }
}
