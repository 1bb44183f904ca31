#pragma once

#include <QImage>
#include <QQuickPaintedItem>

namespace ledgra {

// Shows a page image painted by the print layout (the printing settings'
// preview), scaled to the item's width, its height following the image.
class ReceiptPreviewImage : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QImage image READ image WRITE setImage NOTIFY imageChanged)
    // The image's width over its height; 0 without an image.
    Q_PROPERTY(double aspectRatio READ aspectRatio NOTIFY imageChanged)
public:
    explicit ReceiptPreviewImage(QQuickItem* parent = nullptr);

    QImage image() const { return m_image; }
    void setImage(const QImage& image);
    double aspectRatio() const;
    void paint(QPainter* painter) override;

signals:
    void imageChanged();

private:
    QImage m_image;
};

}  // namespace ledgra
