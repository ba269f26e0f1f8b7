/*
 * Wraps the default item editor: when that editor is a line edit, its length is capped at the
 * limit and it gets a fixed object name and accessible name; any other editor is returned
 * unchanged.
 */
#pragma once

#include <QLineEdit>
#include <QStyledItemDelegate>

// In-place editing with an edit box that takes at most `limit` characters.
class LimitedNameDelegate : public QStyledItemDelegate {
public:
    LimitedNameDelegate(int characterLimit, QObject* parent) : QStyledItemDelegate(parent), limit(characterLimit) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            line->setMaxLength(limit);
            line->setObjectName("SlideshowNameEdit");
            line->setAccessibleName("Slideshow name");
        }
        return editor;
    }

private:
    int limit;
};
