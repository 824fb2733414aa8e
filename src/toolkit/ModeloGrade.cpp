#include "toolkit/ModeloGrade.h"
#include "data/Consulta.h"
#include "data/Tabela.h"
#include "core/Formato.h"

namespace zenta {

ModeloGrade::ModeloGrade(QObject* pai) : QAbstractTableModel(pai) {}

void ModeloGrade::defineConjunto(ConjuntoDados* conjunto)
{
    for (const auto& c : conexoes_)
        disconnect(c);
    conexoes_.clear();
    conjunto_ = conjunto;
    tabela_ = qobject_cast<Tabela*>(conjunto);
    consulta_ = qobject_cast<Consulta*>(conjunto);
    if (conjunto) {
        conexoes_ << connect(conjunto, &ConjuntoDados::estadoMudou, this, &ModeloGrade::estadoMudou)
                  << connect(conjunto, &ConjuntoDados::fechou, this, &ModeloGrade::atualiza)
                  << connect(conjunto, &QObject::destroyed, this, [this] {
                         tabela_ = nullptr;
                         consulta_ = nullptr;
                         atualiza();
                     });
    }
    marcas_.clear();
    atualiza();
}

void ModeloGrade::defineColunas(const ColunasGrade& colunas)
{
    beginResetModel();
    colunas_ = colunas;
    recalculaColunas();
    endResetModel();
}

QString ModeloGrade::campoDaColuna(int coluna) const
{
    return coluna >= 0 && coluna < visiveis_.size() ? visiveis_.at(coluna).campo : QString();
}

int ModeloGrade::indiceCampo(const QString& nome) const
{
    if (!conjunto_ || !conjunto_->ativo())
        return -1;
    const Campo* c = conjunto_->procuraCampo(nome);
    return c ? c->indice() : -1;
}

void ModeloGrade::recalculaColunas()
{
    visiveis_.clear();
    indices_.clear();
    ColunasGrade todas = colunas_;
    if (todas.isEmpty() && conjunto_ && conjunto_->ativo())
        for (int i = 0; i < conjunto_->quantidadeCampos(); ++i)
            todas << ColunaGrade{conjunto_->campo(i).nome(), {}, 0, true, {}};
    for (const auto& c : todas) {
        if (!c.visivel)
            continue;
        visiveis_ << c;
        indices_ << indiceCampo(c.campo);
    }
}

void ModeloGrade::atualiza()
{
    beginResetModel();
    blocos_.clear();
    usoBlocos_.clear();
    recalculaColunas();
    linhas_ = 0;
    if (conjunto_ && conjunto_->ativo() && (tabela_ || consulta_))
        linhas_ = conjunto_->contaRegistros();
    endResetModel();
}

void ModeloGrade::estadoMudou()
{
    // Only a settled dataset changes what the rows are; entering edit must not reset the view.
    if (!conjunto_ || !conjunto_->editando())
        atualiza();
}

QList<ModeloGrade::Linha> ModeloGrade::leBloco(qint64 inicio) const
{
    if (tabela_)
        return tabela_->leLinhas(inicio, tamanhoBloco);
    QList<Linha> r;
    if (!consulta_)
        return r;
    const int posicao = consulta_->numeroRegistro();
    consulta_->desabilitaControles();
    const qint64 fim = std::min<qint64>(inicio + tamanhoBloco, linhas_);
    for (qint64 n = inicio; n < fim; ++n) {
        consulta_->vaiParaRegistro(int(n));
        Linha l(consulta_->quantidadeCampos());
        for (int i = 0; i < l.size(); ++i)
            l[i] = consulta_->campo(i).valor();
        r << l;
    }
    if (posicao >= 0)
        consulta_->vaiParaRegistro(posicao);
    consulta_->habilitaControles();
    return r;
}

const ModeloGrade::Linha* ModeloGrade::linha(int n) const
{
    if (n < 0 || n >= linhas_)
        return nullptr;
    const qint64 bloco = n / tamanhoBloco;
    auto it = blocos_.find(bloco);
    if (it == blocos_.end()) {
        while (usoBlocos_.size() >= std::max(1, maximoBlocos))
            blocos_.remove(usoBlocos_.takeFirst());
        it = blocos_.insert(bloco, leBloco(bloco * tamanhoBloco));
        ++blocosLidos_;
    } else {
        usoBlocos_.removeOne(bloco);
    }
    usoBlocos_ << bloco;
    const int dentro = int(n - bloco * tamanhoBloco);
    return dentro < it->size() ? &it->at(dentro) : nullptr;
}

QVariant ModeloGrade::valor(int n, const QString& campo)
{
    const Linha* l = linha(n);
    const int i = indiceCampo(campo);
    return l && i >= 0 ? l->value(i) : QVariant();
}

bool ModeloGrade::posicionaConjunto(int n)
{
    if (n < 0 || n >= linhas_)
        return false;
    if (consulta_) {
        consulta_->vaiParaRegistro(n);
        return consulta_->numeroRegistro() == n;
    }
    if (!tabela_ || tabela_->layout().chave.isEmpty())
        return false;
    const Linha* l = linha(n);
    if (!l)
        return false;
    QVariantList chave;
    for (const auto& nome : tabela_->layout().chave)
        chave << l->value(indiceCampo(nome));
    return tabela_->localiza(tabela_->layout().chave.join(QLatin1Char(';')), chave);
}

void ModeloGrade::defineMarcacao(bool ligada)
{
    beginResetModel();
    marcacao_ = ligada;
    if (!ligada)
        marcas_.clear();
    endResetModel();
}

void ModeloGrade::defineCamposChave(const QStringList& campos)
{
    camposChave_ = campos;
    limpaMarcas();
}

QVariantList ModeloGrade::chaveDaLinha(int n)
{
    QStringList campos = camposChave_;
    if (campos.isEmpty() && tabela_)
        campos = tabela_->layout().chave;
    if (campos.isEmpty() && conjunto_ && conjunto_->ativo() && conjunto_->quantidadeCampos() > 0)
        campos << conjunto_->campo(0).nome();
    QVariantList r;
    const Linha* l = linha(n);
    if (!l)
        return r;
    for (const auto& c : campos)
        r << l->value(indiceCampo(c));
    return r;
}

QString ModeloGrade::chaveTexto(const QVariantList& chave)
{
    QStringList partes;
    for (const auto& v : chave)
        partes << (v.isNull() ? QStringLiteral("\x1e") : v.toString());
    return partes.join(QChar(0x1f));
}

bool ModeloGrade::marcada(int n)
{
    return marcacao_ && marcas_.contains(chaveTexto(chaveDaLinha(n)));
}

void ModeloGrade::marca(int n, bool marcar)
{
    if (!marcacao_ || n < 0 || n >= linhas_)
        return;
    const QVariantList chave = chaveDaLinha(n);
    const QString t = chaveTexto(chave);
    if (marcar == marcas_.contains(t))
        return;
    if (marcar)
        marcas_.insert(t, chave);
    else
        marcas_.remove(t);
    emit dataChanged(index(n, 0), index(n, columnCount() - 1), {Qt::CheckStateRole});
    emit marcasMudaram();
}

void ModeloGrade::limpaMarcas()
{
    if (marcas_.isEmpty())
        return;
    marcas_.clear();
    if (linhas_ > 0)
        emit dataChanged(index(0, 0), index(int(linhas_) - 1, columnCount() - 1), {Qt::CheckStateRole});
    emit marcasMudaram();
}

int ModeloGrade::rowCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : int(linhas_);
}

int ModeloGrade::columnCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : int(visiveis_.size());
}

QVariant ModeloGrade::data(const QModelIndex& indice, int papel) const
{
    if (!indice.isValid() || indice.column() >= visiveis_.size())
        return {};
    const int campo = indices_.value(indice.column(), -1);
    const TipoCampo tipo = campo >= 0 ? conjunto_->campo(campo).tipo() : TipoCampo::Texto;
    switch (papel) {
    case Qt::DisplayRole: {
        const Linha* l = linha(indice.row());
        const QVariant v = l && campo >= 0 ? l->value(campo) : QVariant();
        if (v.isNull())
            return QString();
        const QString& formato = visiveis_.at(indice.column()).formato;
        if (!formato.isEmpty())
            return formata(formato, v);
        switch (tipo) {
        case TipoCampo::Data: return formataData(v.toDate());
        case TipoCampo::DataHora: return formataDataHora(QStringLiteral("dd/mm/yyyy hh:nn:ss"), v.toDateTime());
        case TipoCampo::Hora: return v.toTime().toString(QStringLiteral("HH:mm:ss"));
        case TipoCampo::Real: return formataReal(v.toDouble());
        case TipoCampo::Moeda: return formataNumero(v.toDouble(), 2, true);
        case TipoCampo::Logico: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        default: return v.toString();
        }
    }
    case Qt::EditRole: {
        const Linha* l = linha(indice.row());
        return l && campo >= 0 ? l->value(campo) : QVariant();
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(tipoNumerico(tipo) ? Qt::AlignRight | Qt::AlignVCenter
                                                      : Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::CheckStateRole:
        if (marcacao_ && indice.column() == 0)
            return const_cast<ModeloGrade*>(this)->marcada(indice.row()) ? Qt::Checked : Qt::Unchecked;
        return {};
    default: return {};
    }
}

bool ModeloGrade::setData(const QModelIndex& indice, const QVariant& valor, int papel)
{
    if (papel != Qt::CheckStateRole || !marcacao_ || indice.column() != 0)
        return false;
    marca(indice.row(), valor.toInt() == Qt::Checked);
    return true;
}

QVariant ModeloGrade::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao != Qt::Horizontal || secao < 0 || secao >= visiveis_.size())
        return QAbstractTableModel::headerData(secao, orientacao, papel);
    if (papel == Qt::DisplayRole) {
        const auto& c = visiveis_.at(secao);
        return c.titulo.isEmpty() ? c.campo : c.titulo;
    }
    return {};
}

Qt::ItemFlags ModeloGrade::flags(const QModelIndex& indice) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(indice);
    if (marcacao_ && indice.column() == 0)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

void ModeloGrade::clicaTitulo(int secao)
{
    const QString campo = campoDaColuna(secao);
    if (!campo.isEmpty())
        emit tituloClicado(campo);
}

}  // namespace zenta
