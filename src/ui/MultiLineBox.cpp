#include "ui/MultiLineBox.h"

#include "ui/TextCut.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <climits>

// The box's plain-text layout, which can be told to leave paragraphs that are not laid out
// as they are: while it defers, such a paragraph has no lines and an empty bounding
// rectangle, as a paragraph far below the visible part of a long text has until it is
// scrolled to. Deferring is on only while a hidden box takes a new text.
class MultiLineBox::Layout : public QPlainTextDocumentLayout
{
public:
    using QPlainTextDocumentLayout::QPlainTextDocumentLayout;

    bool deferring = false;

    QRectF blockBoundingRect(const QTextBlock &block) const override
    {
        if (deferring && block.isValid() && block.layout()->lineCount() == 0)
            return {};
        return QPlainTextDocumentLayout::blockBoundingRect(block);
    }
};

MultiLineBox::MultiLineBox(int visibleLines, QWidget *parent)
    : QPlainTextEdit(parent)
    , m_visibleLines(visibleLines)
{
    // A document like the one the box makes for itself, with the box's own layout.
    auto *text = new QTextDocument(this);
    m_layout = new Layout(text);
    text->setDocumentLayout(m_layout);
    text->setDefaultFont(font());
    m_layout->setPaintDevice(viewport());
    setDocument(text);
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize MultiLineBox::sizeHint() const
{
    const QMargins frame = contentsMargins();
    const int margin = int(2 * document()->documentMargin());
    const int height
        = m_visibleLines * fontMetrics().lineSpacing() + margin + frame.top() + frame.bottom();
    return {QPlainTextEdit::sizeHint().width(), height};
}

QSize MultiLineBox::minimumSizeHint() const
{
    return {fontMetrics().averageCharWidth() * 10, sizeHint().height()};
}

void MultiLineBox::setPlainTextLazily(const QString &text)
{
    if (isVisible()) {
        setPlainText(text);
        return;
    }
    // Laid out now, the text would be shaped only to place a cursor nobody sees at its
    // start. Emptying the document has already scrolled the box back to its top, where the
    // cursor is; the lines are made when the box is shown.
    const QScopedValueRollback defer(m_layout->deferring, true);
    setPlainText(text);
}

int MultiLineBox::roomLeft() const
{
    if (m_maxLength < 0)
        return INT_MAX;
    // The document keeps its length (one more for its closing paragraph mark): no copy
    // of a long description per key.
    const int length = document()->characterCount() - 1;
    const int selected = int(textCursor().selectedText().size());
    return m_maxLength - (length - selected);
}

void MultiLineBox::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    const bool inserts = !typed.isEmpty() && (typed.at(0).isPrint() || typed == QLatin1String("\r"))
                         && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (inserts && roomLeft() < int(typed.size())) {
        event->accept();  // the box is full: the key is swallowed, like a full single-line box
        emit limitReached();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void MultiLineBox::insertFromMimeData(const QMimeData *source)
{
    if (m_maxLength < 0 || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    const QString text = source->text();
    const qsizetype fitting = TextCut::fittingLength(text, roomLeft());
    if (fitting > 0)
        insertPlainText(text.left(fitting));
    if (fitting < text.size())
        emit limitReached();
}
