/*
 * Shows the dialog that decides how a report is printed and writes the choices into the shared
 * print state that contexto() returns. Each time the dialog is shown, FormShow refills the printer
 * lists and sets the controls from that state; the click handlers then keep type, density,
 * orientation and line count consistent. ComboBox1 holds what the user sees and the hidden
 * ComboBox2 the matching output target, so the two must be filled in the same order. Button1Click
 * validates and stores the choices, while done keeps the list position in motorImpressao() for the
 * next opening, however the dialog is closed.
 */
#include "print/janelas/TfoTipoImpr.h"

#include "data/Sessao.h"
#include "print/Impressao.h"
#include "print/ImpressorasSistema.h"
#include "print/MotorImpressao.h"
#include "print/janelas/ImpressoraQt.h"
#include "core/Contexto.h"
#include "core/Dialogos.h"
#include "core/Formato.h"
#include "toolkit/GanchoEventos.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace zenta {

// The preview entry is recognised by its text, both when it is selected and on OK, so the item
// added to the list and those tests must share this constant.
const QString TfoTipoImpr::Visualizar = QStringLiteral("VISUALIZAR");

namespace {

// Kept in the state as one-character strings, which is why FormShow compares against
// QString(Compactada) and QString(Normal).
const QChar Compactada(15);
const QChar Normal(18);

QRadioButton* botao(const char* nome, const QString& texto, QWidget* pai)
{
    auto* b = new QRadioButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    return b;
}

// The lines of Printers.txt in the installation directory; nothing when there is no such file.
bool lePrinters(QStringList& linhas)
{
    QFile arquivo(QDir(Sessao::global().diretorioInstalacao()).filePath(QStringLiteral("Printers.txt")));
    if (!arquivo.exists() || !arquivo.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    // A file ending in a newline splits into one empty string too many: "A\nB\n" gives A, B and an
    // empty entry. Only that last one is dropped; empty lines in the middle stay and keep their
    // position.
    linhas = QString::fromUtf8(arquivo.readAll()).split(QLatin1Char('\n'));
    if (!linhas.isEmpty() && linhas.constLast().isEmpty())
        linhas.removeLast();
    return true;
}

// What text output of an entry "printer on port" is written to: the port, a trailing colon and
// any other ':' dropped, at most 50 characters.
QString portaDe(const QString& entrada)
{
    // "Laser on LPT1:" has " on " at 5, so the text from 9 is taken and the colon removed, giving
    // "LPT1". An entry without " on " is used whole, and the cut to 50 does not apply to it.
    const qsizetype on = entrada.indexOf(QLatin1String(" on "));
    QString porta = on < 0 ? entrada : entrada.mid(on + 4, 50);
    return porta.remove(QLatin1Char(':'));
}

}  // namespace

// The radio buttons are wired to clicked, which setChecked does not emit. FormShow can therefore
// restore the saved choices without opening the printer selection or overwriting the line count.
// Each pair sits in its own group box because radio buttons exclude one another within one parent.
TfoTipoImpr::TfoTipoImpr(QWidget* pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("TfoTipoImpr"));
    setWindowTitle(QStringLiteral("Tipo de Impressão"));

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->installEventFilter(this);
    auto* lblImpressora = new QLabel(QStringLiteral("Impressora"), this);
    lblImpressora->setBuddy(ComboBox1);
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->hide();
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->hide();

    auto* gbDensidade = new QGroupBox(this);
    rbCompacta = botao("rbCompacta", QStringLiteral("Compactada"), gbDensidade);
    rbNormal = botao("rbNormal", QStringLiteral("Normal"), gbDensidade);
    auto* lDensidade = new QVBoxLayout(gbDensidade);
    lDensidade->addWidget(rbCompacta);
    lDensidade->addWidget(rbNormal);

    auto* gbTipo = new QGroupBox(this);
    rbTexto = botao("rbTexto", QStringLiteral("Texto"), gbTipo);
    rbGrafico = botao("rbGrafico", QStringLiteral("Grafico"), gbTipo);
    auto* lTipo = new QVBoxLayout(gbTipo);
    lTipo->addWidget(rbTexto);
    lTipo->addWidget(rbGrafico);

    MaskEdit1 = new QLineEdit(this);
    MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
    // Each 9 demands a digit, so hasAcceptableInput is false until all three places are filled.
    MaskEdit1->setInputMask(QStringLiteral("999;_"));
    MaskEdit1->setMaximumWidth(60);
    auto* lblLinhas = new QLabel(QStringLiteral("Linhas por pagina"), this);
    lblLinhas->setBuddy(MaskEdit1);

    gbOrientacao = new QGroupBox(this);
    gbOrientacao->setObjectName(QStringLiteral("gbOrientacao"));
    rbRetrato = botao("rbRetrato", QStringLiteral("Retrato"), gbOrientacao);
    rbPaisagem = botao("rbPaisagem", QStringLiteral("Paisagem"), gbOrientacao);
    auto* lOrientacao = new QVBoxLayout(gbOrientacao);
    lOrientacao->addWidget(rbRetrato);
    lOrientacao->addWidget(rbPaisagem);
    gbOrientacao->hide();

    LblMostraTs = new QLabel(QStringLiteral("Impressão via TS Habilitada"), this);
    LblMostraTs->setObjectName(QStringLiteral("LblMostraTs"));
    LblMostraTs->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    LblMostraTs->setCursor(Qt::PointingHandCursor);
    // A label has no click signal; eventFilter turns the mouse release into LblMostraTsClick.
    LblMostraTs->installEventFilter(this);
    LblMostraTs->hide();

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);

    auto* grade = new QGridLayout(this);
    grade->addWidget(lblImpressora, 0, 0);
    grade->addWidget(ComboBox1, 0, 1, 1, 2);
    grade->addWidget(gbDensidade, 1, 0);
    grade->addWidget(gbTipo, 1, 1);
    grade->addWidget(gbOrientacao, 1, 2);
    grade->addWidget(lblLinhas, 2, 0);
    grade->addWidget(MaskEdit1, 2, 1);
    grade->addWidget(LblMostraTs, 3, 0, 1, 3);
    grade->addWidget(Button1, 4, 2, Qt::AlignRight);
    ComboBox1->setMinimumWidth(320);

    connect(rbGrafico, &QRadioButton::clicked, this, &TfoTipoImpr::rbGraficoClick);
    connect(rbTexto, &QRadioButton::clicked, this, &TfoTipoImpr::rbTextoClick);
    connect(rbRetrato, &QRadioButton::clicked, this, [this] { MaskEdit1->setText(QStringLiteral("066")); });
    connect(rbPaisagem, &QRadioButton::clicked, this, [this] { MaskEdit1->setText(QStringLiteral("058")); });
    connect(rbCompacta, &QRadioButton::clicked, this, &TfoTipoImpr::rbCompactaClick);
    connect(rbNormal, &QRadioButton::clicked, this, &TfoTipoImpr::rbNormalClick);
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TfoTipoImpr::ComboBox1Change);
    connect(Button1, &QPushButton::clicked, this, &TfoTipoImpr::Button1Click);
}

void TfoTipoImpr::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Reloading then would throw away what the user has already changed.
    if (!evento->spontaneous())
        FormShow();
}

void TfoTipoImpr::FormShow()
{
    const Contexto& ctx = contexto();
    LblMostraTs->setVisible(ctx.ImpressaoViaTS);

    // Held until the end of the method: filling the list and selecting "VISUALIZAR" would
    // otherwise run ComboBox1Change, which switches to text and resets the line count over the
    // saved values.
    const QSignalBlocker bloqueio(ComboBox1);
    const int lembrada = motorImpressao().posicaoImpressora;
    ComboBox1->clear();
    ComboBox2->clear();

    QStringList printers;
    const bool carregou = lePrinters(printers);
    // Lines from the file serve as both the shown entry and the output target, without the port
    // extraction used for system printers.
    if (carregou) {
        ComboBox1->addItems(printers);
        ComboBox2->addItems(printers);
    }

    // With a code that is neither of the two, no button is touched and the density stays as it
    // was.
    if (ctx.CodigoCompactacao == QString(Compactada))
        rbCompacta->setChecked(true);
    else if (ctx.CodigoCompactacao == QString(Normal))
        rbNormal->setChecked(true);
    if (ctx.TipoImpressao == QLatin1Char('T')) {
        rbTexto->setChecked(true);
    } else if (ctx.TipoImpressao == QLatin1Char('G')) {
        rbGrafico->setChecked(true);
        gbOrientacao->show();
    }
    // isHidden reads the group's own flag, so the answer does not depend on whether the dialog
    // itself is on screen yet.
    if (!gbOrientacao->isHidden())
        ajustaOrientacao();
    MaskEdit1->setReadOnly(rbGrafico->isChecked());

    // The default goes into the shared state, not just the box. ctx refers to the same object, so
    // the next line already reads 66 and shows it as 066, the three digits the mask needs.
    if (contexto().LinhasPorPagina == 0)
        contexto().LinhasPorPagina = 66;
    MaskEdit1->setText(formata(QStringLiteral("%3.3d"), ctx.LinhasPorPagina));

    if (!carregou) {
        ListBox1->clear();
        ListBox1->addItems(ImpressorasSistema::lista());
        for (int i = 0; i < ListBox1->count(); ++i) {
            const QString entrada = ListBox1->item(i)->text();
            ComboBox1->addItem(entrada);
            ComboBox2->addItem(portaDe(entrada));
        }
    }
    // Added to ComboBox1 alone and always last, so its index equals the count of ComboBox2. With
    // three printers it is entry 3, while the targets run from 0 to 2.
    ComboBox1->addItem(Visualizar);

    // A remembered position wins. Without one the preview entry is selected, or nothing at all
    // when printing through TS is enabled.
    if (lembrada >= 0) {
        ComboBox1->setCurrentIndex(lembrada);
        ComboBox2->setCurrentIndex(lembrada);
    } else if (!ctx.ImpressaoViaTS) {
        ComboBox1->setCurrentIndex(ComboBox1->count() - 1);
        ComboBox2->setCurrentIndex(ComboBox2->count() - 1);
    } else {
        ComboBox1->setCurrentIndex(-1);
        ComboBox2->setCurrentIndex(-1);
    }
    if (!ctx.ImpressoraEscolhida.isEmpty() && ctx.ImpressoraEscolhida == ComboBox1->currentText())
        ComboBox2->setCurrentIndex(ComboBox1->currentIndex());
    raise();
    activateWindow();
}

// The orientation last confirmed; the first time, portrait.
void TfoTipoImpr::ajustaOrientacao()
{
    // Any other stored value leaves a landscape choice already made in the dialog alone and
    // otherwise selects portrait.
    const QChar orientacao = contexto().OrientacaoImpressao;
    if (orientacao == QLatin1Char('P'))
        rbPaisagem->setChecked(true);
    else if (orientacao == QLatin1Char('R') || !rbPaisagem->isChecked())
        rbRetrato->setChecked(true);
}

// The printer selection is modal, so it opens last, when the orientation group, line count and
// disabled list already match graphic mode. The count is read-only here and follows the density:
// 099 compressed, 066 normal.
void TfoTipoImpr::rbGraficoClick()
{
    gbOrientacao->show();
    ajustaOrientacao();
    if (rbCompacta->isChecked())
        MaskEdit1->setText(QStringLiteral("099"));
    else if (rbNormal->isChecked())
        MaskEdit1->setText(QStringLiteral("066"));
    MaskEdit1->setReadOnly(true);
    ComboBox1->setEnabled(false);
    abreSelecaoImpressora();
}

void TfoTipoImpr::rbTextoClick()
{
    gbOrientacao->hide();
    ComboBox1->setEnabled(true);
    MaskEdit1->setText(QStringLiteral("066"));
    MaskEdit1->setReadOnly(false);
}

// The density changes the line count in graphic mode only; in text mode the number the user typed
// is kept.
void TfoTipoImpr::rbCompactaClick()
{
    if (rbGrafico->isChecked())
        MaskEdit1->setText(QStringLiteral("099"));
}

void TfoTipoImpr::rbNormalClick()
{
    if (rbGrafico->isChecked())
        MaskEdit1->setText(QStringLiteral("066"));
}

void TfoTipoImpr::ComboBox1Change()
{
    // Preview implies text output. setChecked emits no clicked signal, so the text handler is
    // called by hand to hide the orientation and unlock the line count.
    if (ComboBox1->currentText() == Visualizar) {
        rbTexto->setChecked(true);
        rbTextoClick();
    }
}

// Takes effect at once in the shared state, without waiting for OK; closing the dialog does not
// bring it back.
void TfoTipoImpr::LblMostraTsClick()
{
    contexto().ImpressaoViaTS = false;
    LblMostraTs->hide();
}

void TfoTipoImpr::abreSelecaoImpressora()
{
    QPrintDialog selecao(&impressoraDaJanela(), this);
    dialogos().modal(selecao);
}

bool TfoTipoImpr::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == LblMostraTs && evento->type() == QEvent::MouseButtonRelease) {
        LblMostraTsClick();
        return true;
    }
    // Reached when the dialog opens with graphic already saved, since FormShow leaves the list
    // enabled. The event is still passed on, so the list takes the focus normally.
    if (objeto == ComboBox1 && evento->type() == QEvent::FocusIn && rbGrafico->isChecked()) {
        // Coming back from another window is no entering of the list.
        if (focoDoUsuario(evento))
            abreSelecaoImpressora();
    }
    return QDialog::eventFilter(objeto, evento);
}

void TfoTipoImpr::Button1Click()
{
    // Checked before anything is written: an incomplete count such as "06_" leaves the shared
    // state untouched and the dialog open.
    if (!MaskEdit1->hasAcceptableInput()) {
        dialogos().erro(QStringLiteral("Valor de entrada inválido. Use a tecla Esc para abandonar as alterações."));
        MaskEdit1->setFocus();
        return;
    }
    Contexto& ctx = contexto();
    // With neither density button checked the compressed code is stored; likewise text and
    // portrait are the fallbacks for the next two.
    ctx.CodigoCompactacao = QString(rbNormal->isChecked() ? Normal : Compactada);
    ctx.TipoImpressao = rbGrafico->isChecked() ? QLatin1Char('G') : QLatin1Char('T');
    ctx.OrientacaoImpressao = rbPaisagem->isChecked() ? QLatin1Char('P') : QLatin1Char('R');
    ctx.LinhasPorPagina = MaskEdit1->text().toInt();
    ctx.ImpressoraEscolhida = ComboBox1->currentText();
    // The preview entry has no partner in ComboBox2: with three printers its index 3 is not below
    // 3, so -1 is selected and the output target becomes empty.
    ComboBox2->setCurrentIndex(ComboBox1->currentIndex() < ComboBox2->count() ? ComboBox1->currentIndex() : -1);
    ctx.ArquivoImpressao = ComboBox2->currentText();
    ctx.DestinoImpressao = QLatin1Char('I');
    if (ComboBox1->currentText() == Visualizar)
        ctx.DestinoImpressao = QLatin1Char('V');
    // Tested after the preview, so 'V' is never turned into 'T'. Only text output to a printer
    // goes through TS; graphic output keeps 'I'.
    if (ctx.DestinoImpressao == QLatin1Char('I') && ctx.TipoImpressao == QLatin1Char('T') && ctx.ImpressaoViaTS)
        ctx.DestinoImpressao = QLatin1Char('T');
    accept();
}

void TfoTipoImpr::done(int resultado)
{
    // accept and reject both end here, so the position is remembered even when the dialog is
    // cancelled. A -1 counts as nothing remembered at the next opening.
    motorImpressao().posicaoImpressora = ComboBox1->currentIndex();
    QDialog::done(resultado);
}

// Returns nothing, not even whether the user confirmed; callers find the choices in contexto().
void EscolheTipoImpressao()
{
    TfoTipoImpr janela;
    dialogos().modal(janela);
}

}  // namespace zenta
