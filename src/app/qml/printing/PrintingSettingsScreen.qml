import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// The printing settings: when to print, paper and copies, the receipt's look
// and content beside its preview (painted by the receipt layout itself), the
// printers, which of them take the customer's receipt and, in a restaurant,
// each category's kitchen tickets. Nothing is stored until "حفظ إعدادات
// الطباعة", which writes everything at once.
Rectangle {
    id: root
    objectName: "printingSettingsScreen"
    color: Theme.background
    property alias vm: vm
    readonly property alias profileDialog: profileDialog
    readonly property alias pickerDialog: pickerDialog
    readonly property alias messageBar: messageBar
    // Opened from the settings hub: a back button, and the hub closes it once saved.
    property bool showBack: false
    // The preview stands beside the form on a wide window.
    readonly property bool wide: width >= 1000
    signal backRequested()
    signal saved(string message)

    PrintingSettingsViewModel {
        id: vm
        auth: Bootstrap.auth
        businessType: Bootstrap.businessTypeName
        printingService: Bootstrap.printingService
        onFinished: (ok, message) => {
            if (!ok) messageBar.show(message, "error")
            else if (root.showBack) root.saved(message)
            else messageBar.show(message, "success")
        }
        onMessage: (text, kind) => messageBar.show(text, kind)
    }
    Component.onCompleted: vm.load()

    // Scrolls the form to one of its sections (by objectName).
    function reveal(name) {
        let part = null
        for (let i = 0; i < form.children.length; ++i)
            if (form.children[i].objectName === name) part = form.children[i]
        if (part) scroller.contentY = Math.min(Math.max(0, scroller.contentHeight - scroller.height),
                                               part.mapToItem(form, 0, 0).y)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        AppBar {
            title: "إعدادات الطباعة والطابعات"
            showBack: root.showBack
            onBackRequested: root.backRequested()
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            Flickable {
                id: scroller
                objectName: "printingSettingsScroller"
                Layout.fillWidth: true
                Layout.preferredWidth: 10000  // the form takes what the preview leaves
                Layout.fillHeight: true
                contentHeight: form.implicitHeight + 40
                clip: true
                ScrollBar.vertical: ScrollBar {}

                ColumnLayout {
                    id: form
                    width: Math.min(720, scroller.width - 32)
                    x: (scroller.width - width) / 2
                    y: 16
                    spacing: 12

                    SectionCard {
                        objectName: "generalSection"
                        title: "إعدادات عامة"
                        LabeledSwitch {
                            objectName: "autoPrintSwitch"
                            title: "طباعة فاتورة العميل بعد الدفع"
                            subtitle: "تعمل للصالة والتيك أواي بعد إتمام الدفع"
                            switchedOn: vm.autoPrintReceipt
                            onToggled: (on) => vm.autoPrintReceipt = on
                        }
                        LabeledSwitch {
                            objectName: "kitchenPrintSwitch"
                            visible: vm.hasKitchen
                            title: "طباعة طلبات المطبخ والبار"
                            subtitle: "تطبع عند حفظ طلب ترابيزة أو بيع تيك أواي"
                            switchedOn: vm.kitchenPrintEnabled
                            onToggled: (on) => vm.kitchenPrintEnabled = on
                        }
                        LabeledSwitch {
                            objectName: "fallbackDialogSwitch"
                            title: "فتح نافذة الطباعة عند عدم اختيار طابعة"
                            subtitle: "مفيد لو الجهاز بيستخدم طابعة النظام الافتراضية؛ تُفتح النافذة قبل كل فاتورة"
                            switchedOn: vm.fallbackSystemPrint
                            onToggled: (on) => vm.fallbackSystemPrint = on
                        }
                        ChoiceRow {
                            objectName: "defaultPaperChoice"
                            title: "حجم الورق الافتراضي"
                            choices: vm.paperChoices
                            current: vm.defaultPaperSize
                            onChosen: (code) => vm.defaultPaperSize = code
                        }
                        AppTextField {
                            objectName: "printCopiesField"
                            label: "عدد نسخ فاتورة العميل الافتراضي"
                            figures: true
                            inputMethodHints: Qt.ImhDigitsOnly
                            text: vm.printCopies
                            onEdited: (text) => vm.printCopies = text
                        }
                        FieldError { objectName: "printCopiesError"; text: vm.printCopiesError }
                    }

                    SectionCard {
                        objectName: "receiptLookSection"
                        title: "شكل ومحتوى الفاتورة"
                        ReceiptPreviewPanel {
                            objectName: "inlinePreview"
                            visible: !root.wide
                            Layout.fillWidth: true
                            vm: vm
                        }
                        AppTextField {
                            objectName: "headerTextField"
                            label: "نص أعلى الفاتورة"
                            placeholderText: "مثلا: أهلا بكم"
                            text: vm.headerText
                            onEdited: (text) => vm.headerText = text
                        }
                        AppTextField {
                            objectName: "paymentInfoField"
                            label: "معلومات الدفع"
                            placeholderText: "مثلا: فودافون كاش / رقم الحساب / سياسة الدفع"
                            text: vm.paymentInfo
                            onEdited: (text) => vm.paymentInfo = text
                        }
                        AppTextArea {
                            objectName: "footerTextField"
                            label: "نص أسفل الفاتورة"
                            text: vm.footerText
                            onEdited: (text) => vm.footerText = text
                        }
                        Label {
                            objectName: "fontSizeLabel"
                            Layout.fillWidth: true
                            text: vm.fontSizeLabel
                            font.pixelSize: Theme.fontBody
                            font.weight: Font.DemiBold
                            color: Theme.onSurfaceVariant
                        }
                        Slider {
                            objectName: "fontSizeSlider"
                            Layout.fillWidth: true
                            from: 7
                            to: 16
                            stepSize: 1
                            snapMode: Slider.SnapAlways
                            value: vm.fontSize
                            Accessible.name: vm.fontSizeLabel
                            onMoved: vm.fontSize = Math.round(value)
                        }
                        ChoiceRow {
                            objectName: "logoPositionChoice"
                            title: "موضع الشعار"
                            choices: vm.logoChoices
                            current: vm.logoPosition
                            onChosen: (code) => vm.logoPosition = code
                        }
                        Label {
                            Layout.fillWidth: true
                            Layout.topMargin: 6
                            text: "البيانات الظاهرة في الفاتورة"
                            font.pixelSize: Theme.fontBody
                            font.weight: Font.DemiBold
                            color: Theme.onSurfaceVariant
                        }
                        GridLayout {
                            Layout.fillWidth: true
                            columns: form.width >= 560 ? 2 : 1
                            columnSpacing: 8
                            rowSpacing: 6
                            Repeater {
                                model: vm.fieldRows
                                delegate: LabeledSwitch {
                                    required property var modelData
                                    objectName: "field_" + modelData.key
                                    Layout.fillWidth: true
                                    Layout.preferredWidth: 1
                                    title: modelData.label
                                    switchedOn: vm.visibleFields[modelData.key] === true
                                    onToggled: (on) => vm.setFieldVisible(modelData.key, on)
                                }
                            }
                        }
                    }

                    SectionCard {
                        objectName: "makerSection"
                        title: "الشركة المصنعة"
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 10
                            AppIcon { name: "lock"; color: Theme.onSurfaceVariant }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                Label {
                                    Layout.fillWidth: true
                                    text: vm.makerLine
                                    wrapMode: Text.WordWrap
                                    font.pixelSize: Theme.fontBody
                                    color: Theme.onSurface
                                }
                                Label {
                                    Layout.fillWidth: true
                                    text: "تظهر إجبارياً في الفواتير والمنيو والمطبوعات"
                                    wrapMode: Text.WordWrap
                                    font.pixelSize: Theme.fontSmall
                                    color: Theme.onSurfaceVariant
                                }
                            }
                        }
                    }

                    SectionCard {
                        objectName: "printersSection"
                        title: "الطابعات"
                        Flow {
                            Layout.fillWidth: true
                            spacing: 8
                            PrimaryButton {
                                objectName: "pickSystemPrinterButton"
                                width: form.width >= 520 ? (form.width - 28 - 8) / 2 : form.width - 28
                                text: "اختيار طابعة متصلة"
                                iconName: "print"
                                onClicked: pickerDialog.begin()
                            }
                            PrimaryButton {
                                objectName: "addNetworkPrinterButton"
                                width: form.width >= 520 ? (form.width - 28 - 8) / 2 : form.width - 28
                                text: "إضافة شبكة / متقدم"
                                iconName: "lan"
                                fill: Theme.secondaryContainer
                                ink: Theme.onSecondaryContainer
                                onClicked: profileDialog.openNew()
                            }
                        }
                        Label {
                            Layout.fillWidth: true
                            text: "اختيار طابعة متصلة يفتح قائمة الطابعات المثبتة على هذا الجهاز بدون كتابة مسار."
                            wrapMode: Text.WordWrap
                            font.pixelSize: Theme.fontSmall
                            color: Theme.onSurfaceVariant
                        }
                        Label {
                            objectName: "noPrintersText"
                            Layout.fillWidth: true
                            visible: vm.printerRows.length === 0
                            text: "لم يتم إضافة طابعات بعد. أضف طابعة الكاشير وطابعات المطبخ أو البار."
                            wrapMode: Text.WordWrap
                            font.pixelSize: Theme.fontBody
                            color: Theme.onSurface
                        }
                        Repeater {
                            model: vm.printerRows
                            delegate: Rectangle {
                                id: printerRow
                                required property var modelData
                                objectName: "printer_" + modelData.id
                                Layout.fillWidth: true
                                implicitHeight: rowContent.implicitHeight + 20
                                radius: 12
                                color: Theme.surface
                                border.color: Theme.outlineVariant
                                RowLayout {
                                    id: rowContent
                                    anchors.fill: parent
                                    anchors.margins: 10
                                    spacing: 10
                                    AppIcon { name: printerRow.modelData.icon; color: Theme.primary }
                                    ColumnLayout {
                                        Layout.fillWidth: true
                                        spacing: 2
                                        Label {
                                            Layout.fillWidth: true
                                            text: printerRow.modelData.name
                                            elide: Text.ElideRight
                                            font.pixelSize: Theme.fontBodyLarge
                                            font.weight: Font.DemiBold
                                            color: Theme.onSurface
                                        }
                                        Label {
                                            Layout.fillWidth: true
                                            text: printerRow.modelData.detail
                                            wrapMode: Text.WordWrap
                                            font.pixelSize: Theme.fontSmall
                                            color: Theme.onSurfaceVariant
                                        }
                                        Label {
                                            objectName: "printerMark"
                                            Layout.fillWidth: true
                                            visible: printerRow.modelData.mark !== ""
                                            text: "⚠ " + printerRow.modelData.mark
                                            wrapMode: Text.WordWrap
                                            font.pixelSize: Theme.fontSmall
                                            font.weight: Font.DemiBold
                                            color: Theme.error
                                        }
                                    }
                                    Switch {
                                        objectName: "printerEnabled"
                                        checked: printerRow.modelData.enabled
                                        Accessible.name: "تفعيل الطابعة " + printerRow.modelData.name
                                        onToggled: vm.setPrinterEnabled(printerRow.modelData.id, checked)
                                    }
                                    ToolButton {
                                        objectName: "printerMenuButton"
                                        Layout.preferredWidth: 44
                                        Layout.preferredHeight: 44
                                        text: "خيارات الطابعة " + printerRow.modelData.name
                                        Accessible.name: text
                                        contentItem: AppIcon { name: "more_vert"; color: Theme.onSurface }
                                        onClicked: printerMenu.popup()
                                        Menu {
                                            id: printerMenu
                                            MenuItem {
                                                text: "تعديل"
                                                onTriggered: profileDialog.openFor(printerRow.modelData.id)
                                            }
                                            MenuItem {
                                                text: "اختبار الطباعة"
                                                enabled: !vm.testing
                                                onTriggered: vm.testPrint(printerRow.modelData.id)
                                            }
                                            MenuItem {
                                                text: "حذف"
                                                onTriggered: vm.removePrinter(printerRow.modelData.id)
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }

                    SectionCard {
                        objectName: "receiptPrintersSection"
                        title: "فاتورة العميل"
                        Flow {
                            Layout.fillWidth: true
                            spacing: 8
                            visible: vm.receiptChoices.length > 0
                            Repeater {
                                model: vm.receiptChoices
                                delegate: PrinterChip {
                                    required property var modelData
                                    objectName: "receiptChip_" + modelData.id
                                    text: modelData.name
                                    iconName: modelData.icon
                                    selected: vm.receiptSelected[modelData.id] === true
                                    purpose: "طابعة فاتورة العميل"
                                    onToggled: (on) => vm.setReceiptPrinter(modelData.id, on)
                                }
                            }
                        }
                        Label {
                            objectName: "receiptNote"
                            Layout.fillWidth: true
                            visible: text !== ""
                            text: vm.receiptNote
                            wrapMode: Text.WordWrap
                            font.pixelSize: Theme.fontBody
                            color: Theme.onSurfaceVariant
                        }
                    }

                    SectionCard {
                        objectName: "kitchenRoutesSection"
                        visible: vm.hasKitchen
                        title: "توجيه المطبخ حسب الفئة"
                        Label {
                            objectName: "routesNote"
                            Layout.fillWidth: true
                            visible: text !== ""
                            text: vm.routesNote
                            wrapMode: Text.WordWrap
                            font.pixelSize: Theme.fontBody
                            color: Theme.onSurfaceVariant
                        }
                        Repeater {
                            model: vm.routesNote === "" ? vm.routeRows : []
                            delegate: ColumnLayout {
                                id: routeRow
                                required property var modelData
                                Layout.fillWidth: true
                                spacing: 6
                                Label {
                                    Layout.fillWidth: true
                                    text: routeRow.modelData.name
                                    font.pixelSize: Theme.fontBodyLarge
                                    font.weight: Font.DemiBold
                                    color: Theme.onSurface
                                }
                                Flow {
                                    Layout.fillWidth: true
                                    spacing: 8
                                    Repeater {
                                        model: routeRow.modelData.chips
                                        delegate: PrinterChip {
                                            required property var modelData
                                            objectName: "routeChip_" + routeRow.modelData.categoryId + "_" + modelData.id
                                            text: modelData.name
                                            iconName: modelData.icon
                                            selected: vm.routeSelected[routeRow.modelData.categoryId + ":" + modelData.id] === true
                                            purpose: "طابعة " + routeRow.modelData.name
                                            onToggled: (on) => vm.setRoute(routeRow.modelData.categoryId, modelData.id, on)
                                        }
                                    }
                                }
                            }
                        }
                    }

                    FieldError { objectName: "saveError"; text: vm.errorText; font.pixelSize: Theme.fontBody }
                    PrimaryButton {
                        objectName: "savePrintingButton"
                        implicitHeight: 56
                        text: "حفظ إعدادات الطباعة"
                        iconName: "save"
                        busy: vm.saving
                        enabled: !vm.saving
                        onClicked: vm.save()
                    }
                }
            }

            // Beside the form on a wide window: the receipt stays in sight while it is edited.
            Rectangle {
                visible: root.wide
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                color: Theme.outlineVariant
            }
            ReceiptPreviewPanel {
                objectName: "sidePreview"
                visible: root.wide
                Layout.fillHeight: true
                Layout.fillWidth: false
                Layout.preferredWidth: 360
                Layout.maximumWidth: 360
                Layout.margins: 16
                scrolls: true
                vm: vm
            }
        }
    }

    PrinterProfileDialog { id: profileDialog; parent: Overlay.overlay; vm: vm }
    SystemPrinterPickerDialog { id: pickerDialog; parent: Overlay.overlay; vm: vm }

    MessageBar {
        id: messageBar
        anchors.horizontalCenter: parent.horizontalCenter
    }
}
