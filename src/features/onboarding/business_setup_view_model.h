#pragma once

#include "features/common/form_view_model.h"

#include <QVariantList>

namespace ledgra {

// First-run choice of the business type; seeds its data when started (the
// form's save, ending with `finished`).
class BusinessSetupViewModel : public FormViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList types READ types CONSTANT)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY changed)
    Q_PROPERTY(bool running READ saving NOTIFY changed)
    Q_PROPERTY(bool canStart READ canStart NOTIFY changed)
    Q_PROPERTY(QString buttonText READ buttonText NOTIFY changed)
public:
    explicit BusinessSetupViewModel(QObject* parent = nullptr);

    QVariantList types() const;
    int selectedIndex() const { return m_selected; }
    bool running() const { return saving(); }
    bool canStart() const { return m_selected >= 0 && !running(); }
    QString buttonText() const { return running() ? QStringLiteral("جاري التجهيز") : QStringLiteral("بدء التشغيل"); }

    Q_INVOKABLE void select(int index);
    // Moves the choice by `step` cards, staying within the list; with nothing
    // chosen yet any move chooses the first card.
    Q_INVOKABLE void moveSelection(int step);
    // How far an arrow key moves the choice in a grid of `columns`, laid out
    // right to left: left is the next card, right the previous; 0 for other keys.
    Q_INVOKABLE static int keyStep(int key, int columns);
    // Seeds the chosen type; on `finished` with success the root moves on.
    Q_INVOKABLE void start();

signals:
    void changed();

private:
    int m_selected = -1;
};

}  // namespace ledgra
