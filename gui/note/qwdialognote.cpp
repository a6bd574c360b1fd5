#include "gui/note/qwdialognote.h"
#include "ui_qwdialognote.h"

#include "core/text/notes.h"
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
    ui->setupUi(this);
    ui->label_5->setText(QString::fromStdString(lorvik::text::versionLine(LORVIK_VERSION)));

    ui->label_3->setOpenExternalLinks(true);
    ui->label_3->setText(QStringLiteral("<style> a {text-decoration: none} </style>"
                                        "<a style='color: green;'  href = %1>%2 </a>")
                             .arg(kCentreAddress, kCentreName));
    ui->label_3->show();

    // On a high-density screen the logo is cut from the bitmap drawn at twice the resolution,
    // so that it stays sharp.
    const bool dense = devicePixelRatioF() > 1;
    QPixmap logo;
    logo.load(dense ? QStringLiteral(":/images/images/lorvik64@2x.bmp")
                    : QStringLiteral(":/images/images/lorvik64.bmp"),
              nullptr, Qt::ThresholdDither | Qt::AvoidDither);
    QPixmap round = roundPixmap(logo, dense ? 70 : 35);
    round.setDevicePixelRatio(dense ? 2 : 1);
    ui->label_6->setScaledContents(true);
    ui->label_6->setPixmap(round);

    // The drawn size where the content fits it, the description wrapping if it must; where it
    // does not, the dialog grows and the description keeps its lines whole. The size is fixed
    // here because a window's minimum size does not follow a wrapping label.
    QSize fitted = size();
    if (minimumSizeHint().width() > fitted.width() ||
        heightForWidth(fitted.width()) > fitted.height()) {
        ui->label->setMinimumWidth(ui->label->sizeHint().width());
        ui->descriptionLayout->invalidate();  // a nested layout keeps its old minimum otherwise
        fitted = fitted.expandedTo(minimumSizeHint());
        fitted.setHeight(qMax(fitted.height(), heightForWidth(fitted.width())));
    }
    setFixedSize(fitted);
}

QWDialogNote::~QWDialogNote()
{
    delete ui;
}

QPixmap QWDialogNote::roundPixmap(const QPixmap &source, int radius)
{
    if (source.isNull())
        return source;
    const int diameter = 2 * radius;
    const QPixmap scaled =
        source.scaled(diameter, diameter, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPixmap round(diameter, diameter);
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
