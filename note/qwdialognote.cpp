/*
 * Fills a dialog laid out by its generated form: the version line, a green link that the label
 * opens itself, and a logo cut to a circle. The constructor does all of this once, so showing the
 * dialog needs no further call. roundPixmap paints on a pixmap of its own and leaves its source as
 * it was.
 */
#include "qwdialognote.h"
#include "ui_qwdialognote.h"

#include "version.h"

#include <QPainter>
#include <QPainterPath>

namespace
{

const QString kCentreName = QStringLiteral("Quintora");
const QString kCentreAddress = QStringLiteral("https://www.quintora.example");

}  // namespace

QWDialogNote::QWDialogNote(QWidget *parent) : QDialog(parent), ui(new Ui::QWDialogNote)
{
    // Creates the widgets behind ui, so it must come before anything touches ui->label or its
    // siblings.
    ui->setupUi(this);
    // Linux CJK faces run wider than the layout was drawn for: the description is widened and
    // kept under the OK button so that it neither clips nor covers the button.
    ui->label->lower();
    ui->label_5->setText(QStringLiteral("© 版本%1").arg(QStringLiteral(LORVIK_VERSION)));

    ui->label_3->setOpenExternalLinks(true);
    ui->label_3->setText(QStringLiteral("<style> a {text-decoration: none} </style>"
                                        "<a style='color: green;'  href = %1>%2 </a>")
                             .arg(kCentreAddress, kCentreName));
    ui->label_3->show();

    QPixmap logo;
    logo.load(QStringLiteral(":/images/images/lorvik64.bmp"), nullptr,
              Qt::ThresholdDither | Qt::AvoidDither);
    ui->label_6->setScaledContents(true);
    ui->label_6->setPixmap(roundPixmap(logo, 35));
}

QWDialogNote::~QWDialogNote()
{
    delete ui;
}

QPixmap QWDialogNote::roundPixmap(const QPixmap &source, int radius)
{
    // A logo that failed to load is null and comes back as it is.
    if (source.isNull())
        return source;
    const int diameter = 2 * radius;
    const QPixmap scaled =
        source.scaled(diameter, diameter, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPixmap round(diameter, diameter);
    // A new pixmap's content is undefined until filled; the corners outside the clip stay as this
    // leaves them.
    round.fill(Qt::transparent);

    QPainter painter(&round);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setCompositionMode(QPainter::CompositionMode_SoftLight);
    QPainterPath circle;
    circle.addEllipse(0, 0, diameter, diameter);
    painter.setClipPath(circle);
    painter.drawPixmap(0, 0, diameter, diameter, scaled);
    painter.end();
    return round;
}

void QWDialogNote::on_okButton_clicked()
{
    close();
}
