// The registry's pages beyond the record's life cycle: the address look-ups, the handlers of the
// complementary data, the credit page, the personal pages, the children of installation 39, the
// salesmen per product group and the contact persons.
#include "customers/janelas/TFoCadastroCliFor.h"

#include "core/Contexto.h"
#include "core/Dialogos.h"
#include "core/Formato.h"
#include "customers/ConsultasCadastro.h"
#include "customers/PaginasCliente.h"
#include "data/Consulta.h"
#include "data/Conexao.h"
#include "data/TDMClifor.h"
#include "data/Tabela.h"
#include "services/RotinasRegistro.h"
#include "services/Validacao.h"
#include "shell/SenhaAcesso.h"
#include "toolkit/BotaoNomeado.h"
#include "toolkit/ComboPesquisaDados.h"
#include "toolkit/EditDados.h"
#include "toolkit/EditDataDados.h"
#include "toolkit/GanchoEventos.h"
#include "toolkit/GradeDados.h"
#include "toolkit/GrupoRadioDados.h"
#include "toolkit/SelecaoMultipla.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zenta {

namespace {

// The municipalities' list: closing its drop-down is the choice.
class ListaMunicipios : public QComboBox {
public:
    using QComboBox::QComboBox;
    // May be left unset: hidePopup() tests it before the call, and the list then behaves as a
    // plain combo box.
    std::function<void()> aoFechar;
    // The base class closes the drop-down first, so the callback finds it already shut and may
    // hide the whole box.
    void hidePopup() override
    {
        QComboBox::hidePopup();
        if (aoFechar)
            aoFechar();
    }
};

// Both pointers refer to string literals and are never freed. The column is read as Latin-1 and
// the caption as UTF-8, so accents belong in the caption alone.
struct Rotulado {
    const char* coluna;
    const char* rotulo;
};

// Editors of a dataset, one per line under their captions; dates get the date edit.
QWidget* editores(QWidget* pai, Tabela* tabela, const QString& prefixo, std::initializer_list<Rotulado> lista)
{
    auto* w = new QWidget(pai);
    auto* f = new QFormLayout(w);
    for (const Rotulado& r : lista) {
        const QString coluna = QLatin1String(r.coluna);
        // The column's name picks the editor, and the match is case-sensitive: DATA_NASC and
        // BT_DATA get the date edit, while Aniversario gets the plain one.
        const bool data = coluna.contains(QLatin1String("DATA")) || coluna == QLatin1String("DATA_NASC");
        EditDados* e = data ? new EditDataDados(w) : new EditDados(w);
        // Other code finds these editors by this name. "edFilho" plus "BT_DATA" gives
        // edFilhoBT_DATA, which montaFilhos looks up, and "edContato" plus "Nome" gives
        // edContatoNome, which takes the focus on a new contact. Renaming a column or a prefix
        // breaks those look-ups.
        e->setObjectName(prefixo + coluna);
        e->defineCampo(tabela, coluna);
        f->addRow(QString::fromUtf8(r.rotulo), e);
    }
    return w;
}

// Reparents the buttons to the given widget and packs them to the left. The layout comes back
// without a parent, so the caller has to add it to its own layout, which then owns it.
QHBoxLayout* barra(QWidget* pai, std::initializer_list<QPushButton*> botoes)
{
    auto* l = new QHBoxLayout;
    for (QPushButton* b : botoes) {
        b->setParent(pai);
        l->addWidget(b);
    }
    l->addStretch();
    return l;
}

void erro(const std::exception& e)
{
    dialogos().erro(QString::fromUtf8(e.what()));
}

}  // namespace

// Keeps what aoEvento returns in ganchos_, with the rest of the form's hooks. The handlers passed
// here return true when they have dealt with the event themselves and false to let it go on to the
// widget.
void TFoCadastroCliFor::gancho(QObject* alvo, int tipo, std::function<bool(QEvent*)> acao)
{
    ganchos_ << aoEvento(alvo, QEvent::Type(tipo), std::move(acao));
}

// Ends open edits in the contacts, the salesmen per group and the children. When saving, the first
// table that fails stops the round with false: the tables before it stay saved and the pages stay
// in edit mode. When cancelling, the answer is true even if an error was shown. The children and
// group pages must be built already, since both are switched back to viewing at the end.
bool TFoCadastroCliFor::encerraSatelites(bool grava)
{
    const std::initializer_list<Tabela*> satelites{TCttClifo, dm_->TClprVend, dm_->TFilhos};
    if (grava) {
        for (Tabela* t : satelites)
            if (t->editando() && !GravaRegistro(*t))
                return false;
    } else {
        try {
            // The child goes first and through cancelaFilho, because a child being included
            // already has a row in the table. A plain cancela() in the loop below would leave that
            // row behind.
            if (dm_->TFilhos->editando())
                cancelaFilho();
            for (Tabela* t : satelites)
                if (t->editando())
                    t->cancela();
        } catch (const std::exception& e) {
            erro(e);
        }
    }
    acaoFilho_ = QChar();
    mostraSubpaginasFilho(false);
    editaGrupoProduto(false);
    return true;
}

// Gives 0 when the table is closed or empty, and the callers that add or list records read 0 as
// "no customer open".
qint64 TFoCadastroCliFor::codigoAberto() const
{
    const Tabela& t = *dm_->TClifor;
    return t.ativo() && !t.vazio() ? dm_->TClifor->campo(QStringLiteral("Cod_Clifor")).comoInteiro() : 0;
}

// Run this after the fields are built: the methods called here look widgets up in campos and
// livres, and several use the result without testing it.
void TFoCadastroCliFor::ligaPaginas()
{
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { paginaMudou(PageControl1->currentWidget()); });
    ligaEndereco();
    ligaComplementares();
    ligaCredito();
    ligaPessoais();
}

void TFoCadastroCliFor::paginaMudou(QWidget* pagina)
{
    const auto pag = [this](const char* titulo) { return paginas.value(QString::fromUtf8(titulo)); };
    QWidget* anterior = paginaAtual_;
    // Stored before any work is done, so an error while leaving or entering a page doesn't make
    // the next change repeat the leaving steps.
    paginaAtual_ = pagina;
    if (anterior == pagina)
        return;
    try {
        if (anterior == pag("Civil")) {
            // An unsaved child is dropped on leaving. The cancel must come before the two
            // closings, because cancelaFilho ends in abreFilhos, which opens the list and the
            // table again.
            if (dm_->TFilhos->editando())
                cancelaFilho();
            QFilhos->fecha();
            dm_->TFilhos->fecha();
        } else if (anterior == pag("Grupo produto")) {
            // An unsaved group line is dropped too. The edit panel is not touched here;
            // abreGrupoProduto puts it away when the page is next entered.
            if (dm_->TClprVend->editando())
                dm_->TClprVend->cancela();
            dm_->QClprVend->fecha();
        }
        if (pagina == pag("Civil")) {
            abreFilhos();
        } else if (pagina == pag("Grupo produto")) {
            abreGrupoProduto();
        } else if (pagina == pag("Crédito")) {
            // Both labels are worked out again on entry, as the record may have changed while
            // another page was in front.
            mostraDias(qobject_cast<QComboBox*>(campos.value(QStringLiteral("Vct_Codigo"))), lbDiasVencimento);
            mostraConceito();
        } else if (pagina == pag("Dados Pessoais") || pagina == pag("Dados Pess.Adicionais")) {
            const bool pessoais = pagina == pag("Dados Pessoais");
            // The name comes from the edit on screen, not from the table, so a name typed but not
            // yet saved already shows on the personal pages.
            const QString nome = livres.value(QStringLiteral("NOME"))->text();
            if (auto* l = findChild<QLabel*>(pessoais ? QStringLiteral("lbNomeDadosPessoais")
                                                      : QStringLiteral("lbNomeDadosPessAdicionais")))
                l->setText(nome);
            // An empty name means the focus stays where it is. The additional page goes to
            // edPARENTE. The personal page moves the focus in installation 51 alone, to edNOMEPAI,
            // or to edESTCIVIL when the panel holding the parents' names is disabled.
            QString foco;
            if (!pessoais)
                foco = QStringLiteral("edPARENTE");
            else if (contexto().ModeloNotaFiscal == 51)
                foco = pnDadosPessoais->isEnabled() ? QStringLiteral("edNOMEPAI") : QStringLiteral("edESTCIVIL");
            if (QWidget* w = foco.isEmpty() ? nullptr : findChild<QWidget*>(foco))
                w->setFocus();
        }
    } catch (const std::exception& e) {
        erro(e);
    }
}

// "Endereço"

void TFoCadastroCliFor::ligaEndereco()
{
    QWidget* codigo = campos.value(QStringLiteral("CodMunicipio"));
    // Shares the parent of the code's edit, so that abreMunicipios can lay the list over the edit
    // by copying its geometry. With another parent the coordinates would not match.
    auto* lista = new ListaMunicipios(codigo->parentWidget());
    lista->setObjectName(QStringLiteral("cbMunicipios"));
    lista->setMaxVisibleItems(15);
    lista->hide();
    lista->aoFechar = [this, lista] {
        // Hiding a combo box closes its drop-down again, so the hide() below comes back into this
        // callback. By then the box is no longer visible and this test ends the second round.
        if (!lista->isVisible())
            return;
        const QString escolhido = lista->currentData().toString();
        lista->hide();
        // With nothing selected, currentData() is invalid and turns into an empty text, so the
        // code in the record is kept. It is also kept when the record is only being viewed.
        if (dm_->TClifor->editando() && !escolhido.isEmpty())
            dm_->TClifor->campo(QStringLiteral("CodMunicipio")) = escolhido;
    };
    cbMunicipios = lista;
    gancho(codigo, QEvent::MouseButtonDblClick, [this](QEvent*) {
        abreMunicipios();
        return true;
    });

    // The magnifier: the whole table, one choice.
    QPushButton* lupa = botao(this, QStringLiteral("Pesquisar"), "btLupaMunicipio");
    lupa->setToolTip(QStringLiteral("Pesquisa Código do Municipio"));
    // btMunicipio must exist by now, as its parent is taken without a test. If that parent has no
    // layout, the magnifier stays a plain child of the form.
    if (QWidget* linha = findChild<QPushButton*>(QStringLiteral("btMunicipio"))->parentWidget(); linha && linha->layout())
        linha->layout()->addWidget(lupa);
    connect(lupa, &QPushButton::clicked, this, [this] {
        // This edit is never shown. It carries the current code into the selection window and
        // brings the chosen one back.
        QLineEdit escolhido;
        escolhido.setText(dm_->TClifor->ativo() ? dm_->TClifor->campo(QStringLiteral("CodMunicipio")).comoTexto() : QString());
        // The window opens in viewing mode as well, where the choice is simply dropped: the field
        // is written only if the window was accepted and the record is being edited.
        if (AbreSelecaoMultipla(QStringLiteral("Norvex"),
                                QStringLiteral(" SELECT CoMunicipio as Codigo, NoMunicipio as Descricao FROM \"Munic.DB\" Munic "),
                                {}, {}, QStringLiteral("CoMunicipio"), QStringLiteral("NoMunicipio"), QStringLiteral("Codigo"),
                                {}, &escolhido, 1)
            && dm_->TClifor->editando())
            dm_->TClifor->campo(QStringLiteral("CodMunicipio")) = escolhido.text();
    });

    // A typed country code places the look-up on it, leading zeros or not.
    if (QLineEdit* pais = livres.value(QStringLiteral("Cod_Pais")))
        gancho(pais, QEvent::FocusOut, [this, pais](QEvent* e) {
            auto* lookup = qobject_cast<QComboBox*>(campos.value(QStringLiteral("cbPais")));
            bool ok = false;
            // Both sides are compared as numbers, so a typed "0105" becomes 105 and finds the item
            // whose key is "105". A text that is no number leaves the look-up alone.
            const qint64 numero = pais->text().trimmed().toLongLong(&ok);
            if (!focoDoUsuario(e) || !lookup || !ok)
                return false;
            for (int i = 0; i < lookup->count(); ++i) {
                bool ehNumero = false;
                // toLongLong gives 0 for a text it can't read, so without the second test a typed
                // "0" would match the first item whose key is not a number.
                if (lookup->itemData(i).toString().trimmed().toLongLong(&ehNumero) == numero && ehNumero) {
                    lookup->setCurrentIndex(i);
                    // The first match wins. If none is found, the look-up keeps the country it
                    // had.
                    break;
                }
            }
            return false;
        });

    // values() is used because several edits may be registered under the same key, and each of
    // them gets the F1 help.
    for (QLineEdit* email : livres.values(QStringLiteral("E_Mail")))
        gancho(email, QEvent::KeyPress, [](QEvent* e) {
            if (static_cast<QKeyEvent*>(e)->key() != Qt::Key_F1)
                return false;
            dialogos().informacao(QStringLiteral("Endereco eletronico para correspondencia\rpela internet"));
            return true;
        });
}

void TFoCadastroCliFor::abreMunicipios()
{
    QLineEdit* estado = livres.value(QStringLiteral("ESTADO"));
    // Two kinds of "nothing" are told apart: no value at all means the list is not to be opened,
    // while an empty list is still a result. An error is shown and leaves the old list as it was.
    std::optional<QList<clientes::Municipio>> municipios;
    try {
        municipios = clientes::municipiosDoEstado(dm_->TClifor->conexao(), estado->text());
    } catch (const std::exception& e) {
        erro(e);
        return;
    }
    if (!municipios)
        return;
    cbMunicipios->clear();
    // The name and code are shown together, but the item's data is the code alone. That is what
    // the closing callback writes and what findData searches for below.
    for (const clientes::Municipio& m : *municipios)
        cbMunicipios->addItem(m.nome + QStringLiteral(" - ") + m.codigo, m.codigo);
    QWidget* codigo = campos.value(QStringLiteral("CodMunicipio"));
    cbMunicipios->setGeometry(codigo->geometry());
    // A code that isn't in this state's list gives index -1, so nothing is selected and closing
    // the list untouched writes nothing to the record.
    cbMunicipios->setCurrentIndex(
        cbMunicipios->findData(dm_->TClifor->ativo() ? dm_->TClifor->campo(QStringLiteral("CodMunicipio")).comoTexto().trimmed()
                                                      : QString()));
    // The box must be visible before its drop-down opens, because the closing callback ignores a
    // hidden box. raise() brings it above the code's edit, a sibling in the same place.
    cbMunicipios->show();
    cbMunicipios->raise();
    cbMunicipios->showPopup();
}

// "Dados Complementares"

void TFoCadastroCliFor::ligaComplementares()
{
    // One handler for the salesman and the boxes around it: salesmen by name, the box open, in
    // installation 121 only with operation 103.
    for (const char* coluna : {"Cod_Vend1", "Cod_Vend1_2", "Cod_Vend2", "Praca_Banc", "Cod_RamoAtiv", "Cod_RamoAtiv2", "Cod_RamoAtiv3",
                               "Cod_Contab"})
        if (QWidget* w = campos.value(QLatin1String(coluna)))
            gancho(w, QEvent::FocusIn, [this](QEvent* e) {
                // Queued so that the focus change is finished first: entraVendedor can open the
                // password window and disable the very box that is receiving the focus.
                if (focoDoUsuario(e) && (modo() == QLatin1Char('I') || modo() == QLatin1Char('A')))
                    QMetaObject::invokeMethod(this, &TFoCadastroCliFor::entraVendedor, Qt::QueuedConnection);
                return false;
            });
    // Look-ups whose lists are put in name order when the user enters them: the column of the box,
    // then the table behind it and the index wanted.
    const std::pair<const char*, std::pair<Tabela*, const char*>> porNome[] = {
        {"Cod_Regiao", {dm_->TRegiao, "Descricao"}}, {"Cod_Banco", {dm_->TBanco, "Nome do Banco"}},
        {"Cod_Transp", {dm_->TTranspor, "Nome"}}};
    for (const auto& [coluna, destino] : porNome)
        if (QWidget* w = campos.value(QLatin1String(coluna)))
            gancho(w, QEvent::FocusIn, [this, w, tabela = destino.first, indice = destino.second](QEvent* e) {
                // Once the table is on the name index this ends at once, so the list is reloaded
                // on the first entry and again only if something has changed the index meanwhile.
                if (!focoDoUsuario(e) || !tabela->ativo() || tabela->nomeIndice() == QLatin1String(indice))
                    return false;
                // If the index can't be changed the list keeps its old order, and there is nothing
                // to reload.
                if (MudaIndice(*tabela, QLatin1String(indice)))
                    if (auto* lista = qobject_cast<ComboPesquisaDados*>(w))
                        lista->recarregaLista();
                return false;
            });

    // The payment terms show their days; their lists open wider than the boxes.
    for (const auto& [chave, rotulo, largura] : {std::tuple{"CondPagto", lbDiasPagto, 280},
                                                 std::tuple{"Vct_Codigo", lbDiasVencimento, 500}}) {
        // Used without a test, so both payment boxes have to be among the fields before this runs.
        auto* caixa = qobject_cast<QComboBox*>(campos.value(QLatin1String(chave)));
        caixa->setFixedWidth(80);
        caixa->view()->setMinimumWidth(largura);
        // Pressing the mouse shows the days of the term already selected. Returning false lets the
        // press go on and open the list, and the connection below then shows the days of the term
        // picked from it.
        gancho(caixa, QEvent::MouseButtonPress, [this, caixa, rotulo = rotulo](QEvent*) {
            mostraDias(caixa, rotulo);
            return false;
        });
        // activated is emitted when the user picks an item, not when code moves the index. Changes
        // made by code are covered by the mouse press above and, for Vct_Codigo, by entering the
        // credit page.
        connect(caixa, &QComboBox::activated, this, [this, caixa, rotulo = rotulo] { mostraDias(caixa, rotulo); });
    }

    QLineEdit* cadastro = livres.value(QStringLiteral("DATA_CAD"));
    gancho(cadastro, QEvent::FocusOut, [this, cadastro](QEvent* e) {
        const QChar m = modo();
        // An invalid date brings the focus back. The call is queued because the focus is still on
        // its way to the next widget while this event runs. In viewing mode nothing is checked.
        if (focoDoUsuario(e) && (m == QLatin1Char('I') || m == QLatin1Char('A')) && !ValidaData(cadastro->text()))
            QMetaObject::invokeMethod(cadastro, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
        return false;
    });

    auto* transf = qobject_cast<QLineEdit*>(campos.value(QStringLiteral("Transf_ICMS")));
    gancho(transf, QEvent::FocusIn, [this, transf](QEvent* e) {
        if (focoDoUsuario(e))
            transfIcmsInicial_ = transf->text();
        return false;
    });
    gancho(transf, QEvent::FocusOut, [this, transf](QEvent* e) {
        // Only a real change is recorded, and it is recorded on leaving the field, not on saving
        // the customer. Going from "A" to "B" records A and B once; leaving again with "B" records
        // nothing.
        if (focoDoUsuario(e) && transf->text() != transfIcmsInicial_) {
            clientes::registraTransfIcms(transfIcmsInicial_, transf->text(), codigoAberto(),
                                         livres.value(QStringLiteral("NOME"))->text(), livres.value(QStringLiteral("CGC"))->text());
            // The new text becomes the starting point, so a later exit without a fresh entry
            // doesn't record the same change twice.
            transfIcmsInicial_ = transf->text();
        }
        return false;
    });

    QWidget* carimbos = campos.value(QStringLiteral("CodCarimbosAdiNFE"));
    gancho(carimbos, QEvent::MouseButtonDblClick, [this](QEvent*) {
        Tabela& clifor = *dm_->TClifor;
        // Unlike the municipality's magnifier, this selection doesn't open at all unless the
        // record is being edited.
        if (!clifor.editando())
            return true;
        QLineEdit escolhidos;
        escolhidos.setText(clifor.campo(QStringLiteral("CodCarimbosAdiNFE")).comoTexto());
        if (AbreSelecaoMultipla(QStringLiteral("Norvex"),
                                QStringLiteral(" SELECT Car_Codigo as Codigo, CAR_DESC1 as Descricao, CAR_DESC2, CAR_DESC3 "
                                               "FROM \"Carimbo.DB\" Carimbo "),
                                {}, {}, QStringLiteral("Car_Codigo"), QStringLiteral("CAR_DESC1"), QStringLiteral("Codigo"),
                                {}, &escolhidos, 10))
            clifor.campo(QStringLiteral("CodCarimbosAdiNFE")) = escolhidos.text();
        return true;
    });
}

void TFoCadastroCliFor::entraVendedor()
{
    // Eight fields lead to this method, but only these two boxes are reloaded and opened or shut.
    // Entering Praca_Banc, for instance, still decides whether the salesman boxes can be used.
    QList<ComboPesquisaDados*> caixas;
    for (const char* nome : {"Cod_Vend1", "Cod_Vend1_2"})
        if (auto* c = qobject_cast<ComboPesquisaDados*>(campos.value(QLatin1String(nome))))
            caixas << c;
    Tabela& vendedores = *dm_->TVendedor;
    if (vendedores.ativo() && vendedores.nomeIndice() != QLatin1String("Nome") && MudaIndice(vendedores, QStringLiteral("Nome")))
        for (ComboPesquisaDados* c : caixas)
            c->recarregaLista();
    // Outside installation 121 the first test is already true and no password is asked. Inside it,
    // the password is asked at each run of this method, so a later entry into one of the other
    // fields can open boxes that an earlier refusal shut.
    const bool liberado = contexto().ModeloNotaFiscal != 121 || PedeSenhaAcesso(103);
    for (ComboPesquisaDados* c : caixas) {
        // A shut box hands its focus to none: the next box would ask the password again.
        if (!liberado && c->hasFocus())
            c->clearFocus();
        // Has to come after clearFocus(), as Qt moves the focus onwards when the focused widget is
        // disabled. With access granted, this also opens again a box shut before.
        c->setEnabled(liberado);
    }
}

void TFoCadastroCliFor::mostraDias(QComboBox* caixa, QLabel* dias)
{
    QVariant codigo = caixa ? caixa->currentData() : QVariant();
    // Without a selected item, the term stored in the record is used, provided the table is open.
    if (!codigo.isValid() && dm_->TClifor->ativo())
        codigo = dm_->TClifor->campo(QStringLiteral("Vct_Codigo")).valor();
    try {
        // No code at all empties the label. If the query fails, the label keeps its previous text
        // and the error is shown.
        dias->setText(codigo.isNull() || !codigo.isValid()
                          ? QString()
                          : clientes::diasDoVencimento(dm_->TClifor->conexao(), contexto().FilialAtual, codigo.toLongLong()));
    } catch (const std::exception& e) {
        erro(e);
    }
}

// "Crédito"

void TFoCadastroCliFor::ligaCredito()
{
    // currentIndexChanged also fires when code moves the index, so the texts follow the box when
    // it is set from a record as well as when the user chooses.
    if (auto* conceito = qobject_cast<QComboBox*>(campos.value(QStringLiteral("Cod_Conc"))))
        connect(conceito, &QComboBox::currentIndexChanged, this, &TFoCadastroCliFor::mostraConceito);
}

void TFoCadastroCliFor::mostraConceito()
{
    auto* conceito = qobject_cast<QComboBox*>(campos.value(QStringLiteral("Cod_Conc")));
    // These start empty and the labels are written on every path. No concept, a concept without
    // texts or a failed query therefore clears what the previous customer left on screen.
    QString mensagem, nf, duplicata;
    const QVariant codigo = conceito ? conceito->currentData() : QVariant();
    if (codigo.isValid() && !codigo.isNull()) {
        try {
            if (const auto texto = clientes::textosConceito(dm_->TClifor->conexao(), codigo.toLongLong())) {
                mensagem = texto->mensagem;
                nf = formataNumero(texto->descontoNF, 2);
                duplicata = formataNumero(texto->descontoDuplicata, 2);
            }
        } catch (const std::exception& e) {
            erro(e);
        }
    }
    // The pairs hold pointers to the three texts filled in above, which saves copying them. A
    // label that doesn't exist on the form is skipped.
    for (const auto& [nome, texto] : {std::pair{"lbMensagemTela", &mensagem}, std::pair{"lbDescontoNF", &nf},
                                      std::pair{"lbDescontoDuplicata", &duplicata}})
        if (auto* l = findChild<QLabel*>(QLatin1String(nome)))
            l->setText(*texto);
}

// "Dados Pessoais"

void TFoCadastroCliFor::ligaPessoais()
{
    // The key carries the table's name because the field belongs to CLIFOR2. The option group is
    // used untested, so it must be built before this runs.
    auto* casa = qobject_cast<GrupoRadioDados*>(campos.value(QStringLiteral("CLIFOR2.CASA")));
    connect(casa, &GrupoRadioDados::escolhido, this, [this](int i) {
        QWidget* aluguel = findChild<QWidget*>(QStringLiteral("edVlrAluga"));
        // Only the first option sets the rent to zero, and only during an edit. The second enables
        // the rent's edit; any further option disables it but keeps the amount.
        if (i == 0 && dm_->TCliFor2->editando())
            dm_->TCliFor2->campo(QStringLiteral("VlrAluga")) = 0;
        aluguel->setEnabled(i == 1);
        findChild<QWidget*>(QStringLiteral("edTempoResid"))->setFocus();
    });
    auto* sexo = qobject_cast<GrupoRadioDados*>(campos.value(QStringLiteral("CLIFOR2.Sexo")));
    connect(sexo, &GrupoRadioDados::escolhido, this, [this] { findChild<QWidget*>(QStringLiteral("edDATANASC"))->setFocus(); });
}

// "Civil": the children (installation 39)

QWidget* TFoCadastroCliFor::montaFilhos(QWidget* pai)
{
    Tabela* filhos = dm_->TFilhos;
    auto* caixa = new QGroupBox(QStringLiteral("Filhos"), pai);
    caixa->setObjectName(QStringLiteral("gbFilhos"));
    pcFilhos = new QTabWidget(caixa);
    pcFilhos->setObjectName(QStringLiteral("pcFilhos"));

    // The grid reads from this query while editing happens in TFilhos. The two have separate
    // cursors, so the methods below match them by Filial, Cod_Clifor and Numero.
    QFilhos = new Consulta(QStringLiteral("Select * From Filhos Where Filial = :Filial and Cod_Clifor = :Cod_Clifor"), this);
    QFilhos->setObjectName(QStringLiteral("QFilhos"));
    auto* lista = new QWidget;
    grdFilhos = new GradeDados(lista);
    grdFilhos->setObjectName(QStringLiteral("grdFilhos"));
    grdFilhos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdFilhos->defineConjunto(QFilhos);
    grdFilhos->defineColunas({{QStringLiteral("Numero"), QStringLiteral("Numero"), 0, true, {}},
                              {QStringLiteral("NOME"), QStringLiteral("Nome"), 0, true, {}},
                              {QStringLiteral("DATA_NASC"), QStringLiteral("Nascimento"), 0, true, {}},
                              {QStringLiteral("BT_DATA"), QStringLiteral("Batismo"), 0, true, {}},
                              {QStringLiteral("PC_DATA"), QStringLiteral("Primeira Comunhão"), 0, true, {}},
                              {QStringLiteral("CR_DATA"), QStringLiteral("Crisma"), 0, true, {}}});
    (new QVBoxLayout(lista))->addWidget(grdFilhos);
    // The list must be the first tab and the entry page the second: mostraSubpaginasFilho tells
    // them apart by position.
    pcFilhos->addTab(lista, QStringLiteral("Filhos"));
    pcFilhos->addTab(editores(pcFilhos, filhos, QStringLiteral("edFilho"),
                              {{"NOME", "Nome"}, {"DATA_NASC", "Nascimento"}, {"LOCALNASC", "Local Nascimento"},
                               {"Sexo", "Sexo"}}),
                     QStringLiteral("Cadastro"));
    pcFilhos->addTab(editores(pcFilhos, filhos, QStringLiteral("edFilho"),
                              {{"BT_DATA", "Data"}, {"BT_LOCAL", "Local"}, {"BT_IGREJA", "Igreja"}, {"BT_CELEBRA", "Celebrante"},
                               {"BT_PADRIN1", "Padrinho 1"}, {"BT_PADRIN2", "Padrinho 2"}, {"BT_PADRIN3", "Padrinho 3"},
                               {"BT_PADRIN4", "Padrinho 4"}, {"BT_PADRIN5", "Padrinho 5"}, {"BT_PADRIN6", "Padrinho 6"},
                               {"BT_PADRIN7", "Padrinho 7"}, {"BT_PADRIN8", "Padrinho 8"}}),
                     QStringLiteral("Batismo"));
    pcFilhos->addTab(editores(pcFilhos, filhos, QStringLiteral("edFilho"),
                              {{"PC_ANO", "Ano"}, {"PC_DATA", "Data"}, {"PC_LOCAL", "Local"}, {"PC_IGREJA", "Igreja"},
                               {"PC_CELEBRA", "Celebrante"}, {"PC_CATEQUI", "Catequista"}}),
                     QStringLiteral("Comunhão"));
    pcFilhos->addTab(editores(pcFilhos, filhos, QStringLiteral("edFilho"),
                              {{"CR_DATA", "Data"}, {"CR_LOCAL", "Local"}, {"CR_IGREJA", "Igreja"}, {"CR_CELEBRA", "Celebrante"},
                               {"CR_CATEQUI", "Catequista"}, {"CR_PADRIN1", "Padrinho"}}),
                     QStringLiteral("Crisma"));
    // An empty sacrament date offers the parish's usual place and church.
    for (const char* prefixo : {"BT", "PC", "CR"}) {
        // Builds edFilhoBT_DATA, edFilhoPC_DATA and edFilhoCR_DATA, the names editores() gave on
        // the pages above. The pages must be added before this loop, since the result isn't
        // tested.
        auto* data = pcFilhos->findChild<QWidget*>(QStringLiteral("edFilho%1_DATA").arg(QLatin1String(prefixo)));
        gancho(data, QEvent::FocusIn, [filhos, p = QString::fromLatin1(prefixo)](QEvent* e) {
            // The date alone decides: once it is filled, entering it again leaves the place and
            // church as they are. Nothing is offered while the child is only being viewed.
            if (focoDoUsuario(e) && filhos->editando() && filhos->campo(p + QStringLiteral("_DATA")).nulo()) {
                filhos->campo(p + QStringLiteral("_LOCAL")) = QStringLiteral("Novo Hamburgo");
                filhos->campo(p + QStringLiteral("_IGREJA")) = QStringLiteral("Sagrada Família");
            }
            return false;
        });
    }

    btFilhoIncluir = botao(caixa, QStringLiteral("Incluir"), "btFilhoIncluir");
    btFilhoAlterar = botao(caixa, QStringLiteral("Alterar"), "btFilhoAlterar");
    btFilhoGravar = botao(caixa, QStringLiteral("Gravar"), "btFilhoGravar");
    btFilhoCancelar = botao(caixa, QStringLiteral("Cancelar"), "btFilhoCancelar");
    btFilhoExcluir = botao(caixa, QStringLiteral("Excluir"), "btFilhoExcluir");
    connect(btFilhoIncluir, &QPushButton::clicked, this, &TFoCadastroCliFor::incluiFilho);
    connect(btFilhoAlterar, &QPushButton::clicked, this, &TFoCadastroCliFor::alteraFilho);
    connect(btFilhoGravar, &QPushButton::clicked, this, &TFoCadastroCliFor::gravaFilho);
    connect(btFilhoCancelar, &QPushButton::clicked, this, &TFoCadastroCliFor::cancelaFilho);
    connect(btFilhoExcluir, &QPushButton::clicked, this, &TFoCadastroCliFor::excluiFilho);
    auto* layout = new QVBoxLayout(caixa);
    layout->addWidget(pcFilhos);
    layout->addLayout(barra(caixa, {btFilhoIncluir, btFilhoAlterar, btFilhoGravar, btFilhoCancelar, btFilhoExcluir}));
    // Comes after the tabs are added, because it hides the edit pages one by one and leaves the
    // list in front.
    mostraSubpaginasFilho(false);
    return caixa;
}

void TFoCadastroCliFor::mostraSubpaginasFilho(bool editando)
{
    // When viewing, tab 0 gives true != false and shows, and the others hide. When editing, tab 0
    // gives true != true and hides, and tabs 1 to 4 show. The list and the edit pages are thus
    // never offered together.
    for (int i = 0; i < pcFilhos->count(); ++i)
        pcFilhos->setTabVisible(i, (i == 0) != editando);
    pcFilhos->setCurrentIndex(editando ? 1 : 0);
}

// Brings the page back to the list and reads the children of the open customer. It lets errors
// out, so callers keep it inside their own try.
void TFoCadastroCliFor::abreFilhos()
{
    mostraSubpaginasFilho(false);
    // Closed before the customer is tested, so with no customer open the grid is left without the
    // previous one's children.
    QFilhos->fecha();
    const qint64 codigo = codigoAberto();
    if (!codigo)
        return;
    // The branch comes from the customer's own record, not from the current branch that the
    // product group page uses.
    QFilhos->defineParametro(QStringLiteral("Filial"), dm_->TClifor->campo(QStringLiteral("Filial")).valor());
    QFilhos->defineParametro(QStringLiteral("Cod_Clifor"), QVariant(codigo));
    QFilhos->abre();
    QFilhos->ultimo();
    if (!dm_->TFilhos->ativo())
        dm_->TFilhos->abre();
}

void TFoCadastroCliFor::incluiFilho()
{
    const qint64 codigo = codigoAberto();
    if (!codigo || dm_->TFilhos->editando())
        return;
    try {
        if (!dm_->TFilhos->ativo())
            dm_->TFilhos->abre();
        clientes::novoFilho(*dm_->TFilhos, int(dm_->TClifor->campo(QStringLiteral("Filial")).comoInteiro()), codigo);
        // Set only after the new row exists. This mark is what makes cancelaFilho delete the row,
        // so it must not be set when the include has failed.
        acaoFilho_ = QLatin1Char('I');
        // The new row is already in the table, so the query is read again to show it. It keeps the
        // branch and customer that abreFilhos gave it.
        QFilhos->fecha();
        QFilhos->abre();
        QFilhos->ultimo();
        mostraSubpaginasFilho(true);
    } catch (const std::exception& e) {
        erro(e);
    }
}

void TFoCadastroCliFor::alteraFilho()
{
    if (!QFilhos->ativo() || QFilhos->vazio() || dm_->TFilhos->editando())
        return;
    try {
        // Takes the table to the row chosen in the grid, by its full key. If the row is gone or
        // can't be put in edit, the list stays in front and no action is marked.
        if (!dm_->TFilhos->localiza(QStringLiteral("Filial;Cod_Clifor;Numero"),
                                    {QFilhos->campo(QStringLiteral("Filial")).valor(),
                                     QFilhos->campo(QStringLiteral("Cod_Clifor")).valor(),
                                     QFilhos->campo(QStringLiteral("Numero")).valor()})
            || !EditaRegistro(*dm_->TFilhos))
            return;
        // Marks a change to an existing child, so that cancelling restores the row instead of
        // deleting it.
        acaoFilho_ = QLatin1Char('A');
        mostraSubpaginasFilho(true);
    } catch (const std::exception& e) {
        erro(e);
    }
}

void TFoCadastroCliFor::gravaFilho()
{
    // A failed save leaves the pages in edit mode and acaoFilho_ as it was, so a later cancel
    // still knows whether there is a new row to remove.
    if (!dm_->TFilhos->editando() || !GravaRegistro(*dm_->TFilhos))
        return;
    acaoFilho_ = QChar();
    try {
        abreFilhos();
    } catch (const std::exception& e) {
        erro(e);
    }
}

void TFoCadastroCliFor::cancelaFilho()
{
    Tabela& filhos = *dm_->TFilhos;
    try {
        if (filhos.editando()) {
            // The key is read before cancela(), as the fields can't be relied on to hold this
            // child afterwards. Cancelling a newly included child with Numero 3 keeps branch,
            // customer and 3, drops the edit, finds that row and deletes it. For a child being
            // altered, the row stays with its stored values.
            const QVariantList chave{filhos.campo(QStringLiteral("Filial")).valor(), filhos.campo(QStringLiteral("Cod_Clifor")).valor(),
                                     filhos.campo(QStringLiteral("Numero")).valor()};
            filhos.cancela();
            // The include wrote its row at once: cancelling it takes the row away.
            if (acaoFilho_ == QLatin1Char('I') && filhos.localiza(QStringLiteral("Filial;Cod_Clifor;Numero"), chave))
                filhos.exclui();
        }
        acaoFilho_ = QChar();
        abreFilhos();
    } catch (const std::exception& e) {
        // The mark is cleared after an error too, so that a later cancel of another child doesn't
        // delete it by mistake.
        acaoFilho_ = QChar();
        erro(e);
    }
}

void TFoCadastroCliFor::excluiFilho()
{
    // The question comes last, so the user is asked only when a row is selected and no child is
    // being edited.
    if (!QFilhos->ativo() || QFilhos->vazio() || dm_->TFilhos->editando()
        || !dialogos().confirma(QStringLiteral("Confirma exclusao do registro")))
        return;
    try {
        if (dm_->TFilhos->localiza(QStringLiteral("Filial;Cod_Clifor;Numero"),
                                   {QFilhos->campo(QStringLiteral("Filial")).valor(), QFilhos->campo(QStringLiteral("Cod_Clifor")).valor(),
                                    QFilhos->campo(QStringLiteral("Numero")).valor()}))
            dm_->TFilhos->exclui();
        // The list is read again even when the row wasn't found, which takes a child deleted
        // elsewhere off the grid.
        abreFilhos();
    } catch (const std::exception& e) {
        erro(e);
    }
}

// "Grupo produto"

QWidget* TFoCadastroCliFor::montaGrupoProduto(QWidget* pai)
{
    auto* w = new QWidget(pai);
    grdClprVend = new GradeDados(w);
    grdClprVend->setObjectName(QStringLiteral("grdClprVend"));
    grdClprVend->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdClprVend->defineConjunto(dm_->QClprVend);
    grdClprVend->defineColunas({{QStringLiteral("Nivel2"), QStringLiteral("Grupo"), 0, true, {}},
                                {QStringLiteral("Descric2"), QStringLiteral("Descrição"), 0, true, {}},
                                {QStringLiteral("Cod_Vende"), QStringLiteral("Codigo"), 0, true, {}},
                                {QStringLiteral("NOME_VENDE"), QStringLiteral("Nome do vendedor"), 0, true, {}}});

    pnGrupoProduto = new QWidget(w);
    pnGrupoProduto->setObjectName(QStringLiteral("pnGrupoProduto"));
    // Created closed. The form is the parent and the object name is set because abreGrupoProduto
    // finds both list queries by name to give them the branch and open them.
    auto* grupos = new Consulta(QStringLiteral("Select * From Estniv2 Where Filial = :CodFil Order By Descric2"), this);
    grupos->setObjectName(QStringLiteral("QGrupos"));
    auto* vendedores =
        new Consulta(QStringLiteral("Select * From Vendedor Where Filial = :CodFil and Cod_Vende < 100 Order By Nome_Vende"), this);
    vendedores->setObjectName(QStringLiteral("QVendedoresGrupo"));
    auto* cbGrupo = new ComboPesquisaDados(pnGrupoProduto);
    cbGrupo->setObjectName(QStringLiteral("cbGrupoProduto"));
    cbGrupo->defineCampo(dm_->TClprVend, QStringLiteral("Nivel2"));
    cbGrupo->defineLista(grupos, QStringLiteral("Nivel2"), QStringLiteral("Nivel2;Descric2"));
    auto* cbVendedor = new ComboPesquisaDados(pnGrupoProduto);
    cbVendedor->setObjectName(QStringLiteral("cbVendedorGrupo"));
    cbVendedor->defineCampo(dm_->TClprVend, QStringLiteral("Cod_Vende"));
    cbVendedor->defineLista(vendedores, QStringLiteral("Cod_Vende"), QStringLiteral("Cod_Vende;NOME_VENDE"));
    edVendedorGrupo = new QLineEdit(pnGrupoProduto);
    edVendedorGrupo->setObjectName(QStringLiteral("edVendedorGrupo"));
    // textEdited fires for typing only, so the setText() and clear() calls of the buttons below
    // don't write to the record. Typing also reaches salesmen the list leaves out: the list stops
    // below 100, but a typed 150 goes into the same field.
    connect(edVendedorGrupo, &QLineEdit::textEdited, this, [this](const QString& texto) {
        bool ok = false;
        const qint64 codigo = texto.trimmed().toLongLong(&ok);
        // An empty or unreadable text is ignored, and the record keeps the last number that could
        // be read.
        if (ok && dm_->TClprVend->editando())
            dm_->TClprVend->campo(QStringLiteral("Cod_Vende")) = QVariant(codigo);
    });
    // This local layout hides the member campos, the map of fields, for the rest of the method.
    auto* campos = new QFormLayout(pnGrupoProduto);
    campos->addRow(QStringLiteral("Grupo"), cbGrupo);
    campos->addRow(QStringLiteral("Vendedor"), cbVendedor);
    campos->addRow(QStringLiteral("Código do vendedor"), edVendedorGrupo);

    btGrupoIncluir = botao(w, QStringLiteral("Incluir"), "btGrupoIncluir");
    btGrupoAlterar = botao(w, QStringLiteral("Alterar"), "btGrupoAlterar");
    btGrupoExcluir = botao(w, QStringLiteral("Excluir"), "btGrupoExcluir");
    btGrupoGravar = botao(w, QStringLiteral("Gravar"), "btGrupoGravar");
    btGrupoCancelar = botao(w, QStringLiteral("Cancelar"), "btGrupoCancelar");
    // Gives the key of the row under the grid's cursor at the moment of the click: current branch,
    // customer and group. The group is empty when there is no row.
    const auto chave = [this] {
        Consulta& q = *dm_->QClprVend;
        const bool linha = q.ativo() && !q.vazio();
        return std::tuple{int(contexto().FilialAtual), codigoAberto(),
                          linha ? q.campo(QStringLiteral("Nivel2")).comoTexto() : QString()};
    };
    connect(btGrupoIncluir, &QPushButton::clicked, this, [this] {
        const qint64 codigo = codigoAberto();
        if (!codigo)
            return;
        try {
            Tabela& t = *dm_->TClprVend;
            if (!t.ativo())
                t.abre();
            t.insere();
            // The panel has editors for the group and the salesman only, so the rest of the key is
            // filled in here. The branch is the same one the grid's query filters by, so the new
            // line will show there once saved.
            t.campo(QStringLiteral("Filial")) = contexto().FilialAtual;
            t.campo(QStringLiteral("Cod_Clifor")) = QVariant(codigo);
            edVendedorGrupo->clear();
            editaGrupoProduto(true);
        } catch (const std::exception& e) {
            erro(e);
        }
    });
    connect(btGrupoAlterar, &QPushButton::clicked, this, [this, chave] {
        try {
            const auto [filial, cliente, nivel2] = chave();
            // The row may have gone since the grid was read. The grid is then refreshed and no
            // edit starts.
            if (!clientes::localizaVendedorGrupo(*dm_->TClprVend, filial, cliente, nivel2)) {
                abreGrupoProduto();
                return;
            }
            if (!EditaRegistro(*dm_->TClprVend))
                return;
            edVendedorGrupo->setText(dm_->TClprVend->campo(QStringLiteral("Cod_Vende")).comoTexto());
            editaGrupoProduto(true);
        } catch (const std::exception& e) {
            erro(e);
        }
    });
    connect(btGrupoExcluir, &QPushButton::clicked, this, [this, chave] {
        try {
            const auto [filial, cliente, nivel2] = chave();
            // The question is handed over as a function, so the service decides when to put it to
            // the user. The grid is read again whatever the answer.
            clientes::excluiVendedorGrupo(*dm_->TClprVend, filial, cliente, nivel2,
                                          [](const QString& pergunta) { return dialogos().confirma(pergunta); });
            abreGrupoProduto();
        } catch (const std::exception& e) {
            erro(e);
        }
    });
    connect(btGrupoGravar, &QPushButton::clicked, this, [this] {
        // If saving fails the panel stays open with what was typed.
        if (!dm_->TClprVend->editando() || !GravaRegistro(*dm_->TClprVend))
            return;
        try {
            abreGrupoProduto();
        } catch (const std::exception& e) {
            erro(e);
        }
    });
    connect(btGrupoCancelar, &QPushButton::clicked, this, [this] {
        if (dm_->TClprVend->editando())
            dm_->TClprVend->cancela();
        // No reading is needed here: the grid's query hasn't changed since the edit began.
        editaGrupoProduto(false);
    });

    auto* layout = new QVBoxLayout(w);
    layout->addWidget(grdClprVend, 1);
    layout->addWidget(pnGrupoProduto);
    layout->addLayout(barra(w, {btGrupoIncluir, btGrupoAlterar, btGrupoExcluir, btGrupoGravar, btGrupoCancelar}));
    // Must stay after the panel, the grid and the five buttons are created, since it uses all of
    // them.
    editaGrupoProduto(false);
    return w;
}

// Reads the customer's lines and both look-up lists for the current branch, then returns the page
// to viewing. It doesn't catch errors; its callers do.
void TFoCadastroCliFor::abreGrupoProduto()
{
    const int filial = contexto().FilialAtual;
    Consulta& q = *dm_->QClprVend;
    q.fecha();
    q.defineParametro(QStringLiteral("Filial"), filial);
    // With no customer open this passes 0, and the query is still opened with it.
    q.defineParametro(QStringLiteral("Cod_Clifor"), QVariant(codigoAberto()));
    q.abre();
    for (const char* nome : {"QGrupos", "QVendedoresGrupo"}) {
        auto* lista = findChild<Consulta*>(QLatin1String(nome));
        lista->fecha();
        lista->defineParametro(QStringLiteral("CodFil"), filial);
        lista->abre();
    }
    // The boxes are reloaded after their queries are opened with the new branch; done earlier,
    // they would still offer the previous content.
    for (const char* nome : {"cbGrupoProduto", "cbVendedorGrupo"})
        findChild<ComboPesquisaDados*>(QLatin1String(nome))->recarregaLista();
    if (!dm_->TClprVend->ativo())
        dm_->TClprVend->abre();
    editaGrupoProduto(false);
}

void TFoCadastroCliFor::editaGrupoProduto(bool editando)
{
    pnGrupoProduto->setVisible(editando);
    // The grid is locked during an edit so that its cursor stays on the line being changed. The
    // two groups of buttons are opposites: while editing, only Gravar and Cancelar work.
    grdClprVend->setEnabled(!editando);
    for (QPushButton* b : {btGrupoIncluir, btGrupoAlterar, btGrupoExcluir})
        b->setEnabled(!editando);
    for (QPushButton* b : {btGrupoGravar, btGrupoCancelar})
        b->setEnabled(editando);
}

// "Pessoas"

QWidget* TFoCadastroCliFor::montaPessoas(QWidget* pai)
{
    auto* w = new QWidget(pai);
    auto* grade = new GradeDados(w);
    grade->setObjectName(QStringLiteral("grdPessoas"));
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Here the grid is bound to the table itself, not to a query as with the children. Its cursor
    // is the current contact, so altering and deleting need no search by key.
    grade->defineConjunto(TCttClifo);
    grade->defineColunas({{QStringLiteral("Sequencia"), QStringLiteral("Seq"), 0, true, {}},
                          {QStringLiteral("Nome"), QStringLiteral("Nome"), 0, true, {}},
                          {QStringLiteral("Cargo"), QStringLiteral("Cargo"), 0, true, {}},
                          {QStringLiteral("Telefone"), QStringLiteral("Fone"), 0, true, {}},
                          {QStringLiteral("Celular"), QStringLiteral("Celular"), 0, true, {}},
                          {QStringLiteral("Email"), QStringLiteral("Email"), 0, true, {}},
                          {QStringLiteral("Aniversario"), QStringLiteral("Aniversário"), 0, true, {}}});
    QWidget* painel = editores(w, TCttClifo, QStringLiteral("edContato"),
                               {{"Nome", "Nome"}, {"Cargo", "Cargo"}, {"Telefone", "Fone"}, {"Celular", "Celular"},
                                {"Email", "Email"}, {"Aniversario", "Aniversário"}});
    painel->setObjectName(QStringLiteral("pnPessoas"));
    // The signal below comes only when the state changes, so the starting state has to be set by
    // hand.
    painel->setEnabled(false);
    // The panel follows the table's state, whoever changes it: the buttons below or
    // encerraSatelites. The panel is also the connection's context, so the connection ends when
    // the panel is destroyed.
    connect(TCttClifo, &ConjuntoDados::estadoMudou, painel, [this, painel] { painel->setEnabled(TCttClifo->editando()); });

    btPessoaIncluir = botao(w, QStringLiteral("Incluir"), "btPessoaIncluir");
    btPessoaAlterar = botao(w, QStringLiteral("Alterar"), "btPessoaAlterar");
    btPessoaGravar = botao(w, QStringLiteral("Gravar"), "btPessoaGravar");
    btPessoaCancelar = botao(w, QStringLiteral("Cancelar"), "btPessoaCancelar");
    btPessoaExcluir = botao(w, QStringLiteral("Excluir"), "btPessoaExcluir");
    // Altering and deleting both need a current contact and no edit under way. Including doesn't
    // use this test, because it has to work on an empty list.
    const auto comLinhas = [this] { return TCttClifo->ativo() && !TCttClifo->vazio() && !TCttClifo->editando(); };
    connect(btPessoaIncluir, &QPushButton::clicked, this, [this, painel] {
        const qint64 codigo = codigoAberto();
        if (!codigo || TCttClifo->editando())
            return;
        try {
            clientes::novoContato(*TCttClifo, int(dm_->TClifor->campo(QStringLiteral("Filial")).comoInteiro()), codigo);
            // The panel must be enabled by then for the focus to be accepted, which happens
            // through the state signal when novoContato puts the table in edit.
            painel->findChild<QWidget*>(QStringLiteral("edContatoNome"))->setFocus();
        } catch (const std::exception& e) {
            erro(e);
        }
    });
    connect(btPessoaAlterar, &QPushButton::clicked, this, [this, comLinhas] {
        // The result isn't needed: if the edit is refused, the table's state doesn't change and
        // the panel stays disabled.
        if (comLinhas())
            EditaRegistro(*TCttClifo);
    });
    connect(btPessoaGravar, &QPushButton::clicked, this, [this] {
        // After a failed save the table is still being edited, so the panel stays open for another
        // try.
        if (TCttClifo->editando())
            GravaRegistro(*TCttClifo);
    });
    connect(btPessoaCancelar, &QPushButton::clicked, this, [this] {
        if (TCttClifo->editando())
            TCttClifo->cancela();
    });
    connect(btPessoaExcluir, &QPushButton::clicked, this, [this, comLinhas] {
        // The row is tested before the question, so an empty list or an open edit doesn't bring up
        // the confirmation.
        if (!comLinhas() || !dialogos().confirma(QStringLiteral("Confirma exclusão do registro")))
            return;
        try {
            TCttClifo->exclui();
        } catch (const std::exception& e) {
            erro(e);
        }
    });

    auto* layout = new QVBoxLayout(w);
    layout->addWidget(grade, 1);
    layout->addWidget(painel);
    layout->addLayout(barra(w, {btPessoaIncluir, btPessoaAlterar, btPessoaGravar, btPessoaCancelar, btPessoaExcluir}));
    return w;
}

}  // namespace zenta
