/*
 * Serves a view's rows and cells from a small cache of blocks read on demand. data asks celula for
 * a value, celula asks bloco for the block holding the row, and bloco reads it through leBloco
 * when it is not cached. atualiza drops all that was read and starts again, with iniciaContagem
 * and contagemChegou settling the row count later for a long table or ordered query. The row limit
 * linhas_ governs what bloco accepts, so it must be set before a row is asked for. Marks are kept
 * by key, apart from the blocks, and outlive a refresh.
 */
#include "toolkit/ModeloGrade.h"
#include "data/Consulta.h"
#include "data/ConsultaOrdenada.h"
#include "data/LeituraEmFundo.h"
#include "data/Tabela.h"
#include "core/Formato.h"

namespace zenta {

ModeloGrade::ModeloGrade(QObject* pai) : QAbstractTableModel(pai) {}

// The background reading stops before the model goes.
ModeloGrade::~ModeloGrade() = default;

void ModeloGrade::defineConjunto(ConjuntoDados* conjunto)
{
    for (const auto& c : conexoes_)
        disconnect(c);
    conexoes_.clear();
    conjunto_ = conjunto;
    tabela_ = qobject_cast<Tabela*>(conjunto);
    consulta_ = qobject_cast<Consulta*>(conjunto);
    ordenada_ = qobject_cast<ConsultaOrdenada*>(conjunto);
    // fonte_ is the same object as tabela_ or ordenada_ seen through the interface that reads
    // blocks; a plain query leaves it null and is walked record by record.
    fonte_ = tabela_ ? static_cast<FonteGrade*>(tabela_) : ordenada_ ? static_cast<FonteGrade*>(ordenada_) : nullptr;
    if (conjunto) {
        conexoes_ << connect(conjunto, &ConjuntoDados::estadoMudou, this, &ModeloGrade::estadoMudou)
                  << connect(conjunto, &ConjuntoDados::fechou, this, &ModeloGrade::atualiza)
                  << connect(conjunto, &ConjuntoDados::linhasMudaram, this, &ModeloGrade::atualiza)
                  << connect(conjunto, &QObject::destroyed, this, [this] {
                         // conjunto_ empties itself when the dataset is destroyed, but these plain
                         // pointers do not.
                         tabela_ = nullptr;
                         consulta_ = nullptr;
                         ordenada_ = nullptr;
                         fonte_ = nullptr;
                         atualiza();
                     });
    }
    marcas_.clear();
    // atualiza keeps the previous count while a new one is pending, so the count of the old
    // dataset must not reach it.
    linhas_ = 0;
    atualiza();
}

void ModeloGrade::defineColunas(const ColunasGrade& colunas)
{
    beginResetModel();
    // The cached blocks stay, since columns only choose which fields of a row are shown.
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
    // With no columns given and the dataset closed there are no fields to list, so the grid has no
    // columns until it opens.
    if (todas.isEmpty() && conjunto_ && conjunto_->ativo())
        for (int i = 0; i < conjunto_->quantidadeCampos(); ++i)
            todas << ColunaGrade{conjunto_->campo(i).nome(), {}, 0, true, {}};
    for (const auto& c : todas) {
        if (!c.visivel)
            continue;
        visiveis_ << c;
        // indices_ runs in step with visiveis_, one entry per visible column; data relies on that
        // to go from a column to its field.
        indices_ << indiceCampo(c.campo);
    }
}

void ModeloGrade::atualiza()
{
    beginResetModel();
    // The old background reading is dropped before the caches and the count it would have filled.
    leitura_.reset();
    blocos_.clear();
    // ultimo_ points into blocos_, so the two are always cleared together.
    ultimo_ = nullptr;
    usoBlocos_.clear();
    ancoras_.clear();
    amostra_.clear();
    recalculaColunas();
    const qint64 anteriores = linhas_;
    linhas_ = 0;
    contagemCompleta_ = true;
    if (conjunto_ && conjunto_->ativo() && consulta_)
        linhas_ = conjunto_->contaRegistros();
    if (conjunto_ && conjunto_->ativo() && fonte_) {
        // The first screen needs no count: a short table is whole in its first block.
        linhas_ = tamanhoBloco;
        // linhas_ stands at one full block for this read, because bloco refuses rows at or past it
        // and leBlocoTabela trims the block to it. With blocks of 50, a first block of 30 rows
        // settles the count at 30, while one of 50 may have more behind it and needs a count.
        int dentro = 0;
        const Bloco* primeiro = bloco(0, dentro);
        linhas_ = primeiro ? primeiro->tamanho() : 0;
        if (linhas_ == tamanhoBloco) {
            // A refresh keeps the old count until the new one arrives, so the grid does not shrink.
            linhas_ = std::max(linhas_, anteriores);
            iniciaContagem();
        }
    }
    endResetModel();
}

void ModeloGrade::iniciaContagem()
{
    Conexao& conexao = fonte_->conexaoGrade();
    // Another connection cannot see what this one's open unit wrote, nor a database in memory.
    if (conexao.emTransacao()
        || (conexao.config().driver == ConfigBanco::Driver::Sqlite && conexao.config().diretorio.isEmpty())) {
        // contagemCompleta_ is still true from atualiza and no sample is taken, so far blocks are
        // found by ordemNaPosicao.
        linhas_ = conjunto_->contaRegistros();
        return;
    }
    contagemCompleta_ = false;
    // Blocks of 50 rows and 4 blocks per sample give one key every 200 rows. The lower bounds keep
    // the step from being zero, as it is a divisor later.
    passoAmostra_ = std::max(1, tamanhoBloco * std::max(1, blocosPorAmostra));
    // The statements and their values are built here and captured by value, so the background
    // function does not need fonte_.
    const FonteGrade::SqlGrade contagem = fonte_->sqlContagem();
    const FonteGrade::SqlGrade amostra = fonte_->sqlAmostraOrdem(passoAmostra_);
    const int colunas = fonte_->colunasOrdem();
    leitura_ = std::make_unique<LeituraEmFundo>(
        conexao.config(), this,
        [this, contagem, amostra, colunas](Conexao& c, const LeituraEmFundo::Entrega& entrega) {
            // The count goes first because the grid's length waits for it; the sample only
            // shortens far jumps. Members of the model are touched only inside the functions
            // handed to entrega.
            const qint64 total = c.valorUnico(contagem.texto, contagem.valores).toLongLong();
            if (!entrega([this, total] { contagemChegou(total); }))
                return;
            auto cmd = c.prepara(amostra.texto);
            cmd->ligaTodos(amostra.valores);
            cmd->lePorPartes(1000);
            QVector<QVariantList> ordens;
            while (cmd->proximo()) {
                QVariantList o;
                o.reserve(colunas);
                // The ordering values start at column 1 of the sample's rows; column 0 is not
                // kept.
                for (int i = 1; i <= colunas; ++i)
                    o << cmd->valor(i);
                ordens << std::move(o);
            }
            cmd->reinicia();
            entrega([this, ordens = std::move(ordens)] { amostra_ = ordens; });
        },
        // Without the background connection the count is read here, as before.
        [this](const QString&) {
            // The dataset may have closed or gone by the time the failure is reported.
            if (fonte_ && conjunto_ && conjunto_->ativo())
                contagemChegou(conjunto_->contaRegistros());
        });
}

void ModeloGrade::contagemChegou(qint64 total)
{
    contagemCompleta_ = true;
    if (total > linhas_) {
        // New rows go on the end without a reset, which keeps the view's position and selection:
        // 50 rows known and a total of 1200 insert rows 50 to 1199.
        beginInsertRows({}, int(linhas_), int(total - 1));
        linhas_ = total;
        endInsertRows();
    } else if (total < linhas_) {
        // Rows went meanwhile: what was read may be off, so it is read again.
        beginResetModel();
        blocos_.clear();
        ultimo_ = nullptr;
        usoBlocos_.clear();
        ancoras_.clear();
        linhas_ = total;
        endResetModel();
    }
    // Emitted also when the total equals the rows already shown, since the count has become final.
    emit contagemConcluida();
}

void ModeloGrade::estadoMudou()
{
    // Only a settled dataset changes what the rows are; entering edit must not reset the view.
    if (!conjunto_ || !conjunto_->editando())
        atualiza();
}

ModeloGrade::Bloco ModeloGrade::leBloco(qint64 numero) const
{
    Bloco r;
    if (fonte_) {
        r.daTabela = true;
        r.tabela = leBlocoTabela(numero);
        return r;
    }
    if (!consulta_)
        return r;
    const qint64 inicio = numero * tamanhoBloco;
    // Reading a query moves its current record, so the position is noted and put back, with the
    // bound controls switched off in between.
    const int posicao = consulta_->numeroRegistro();
    consulta_->desabilitaControles();
    // The last block is cut at the row count: of 120 rows, block 2 holds rows 100 to 119.
    const qint64 fim = std::min<qint64>(inicio + tamanhoBloco, linhas_);
    for (qint64 n = inicio; n < fim; ++n) {
        consulta_->vaiParaRegistro(int(n));
        Linha l(consulta_->quantidadeCampos());
        // Every field is copied, not just the visible ones, since keys and later column sets may
        // need the others.
        for (int i = 0; i < l.size(); ++i)
            l[i] = consulta_->campo(i).valor();
        r.consulta << l;
    }
    if (posicao >= 0)
        consulta_->vaiParaRegistro(posicao);
    consulta_->habilitaControles();
    linhasLidas_ += int(r.consulta.size());
    return r;
}

// A block is read next to one already read, from an end, or from the sampled key before it.
FonteGrade::BlocoGrade ModeloGrade::leBlocoTabela(qint64 bloco) const
{
    const qint64 inicio = bloco * tamanhoBloco;
    const int quantos = int(std::min<qint64>(tamanhoBloco, linhas_ - inicio));
    using Ancora = FonteGrade::Ancora;
    FonteGrade::BlocoGrade lido;
    // The cases go from the cheapest to the dearest, and the first that applies is used.
    if (bloco == 0) {
        lido = fonte_->leBlocoGrade(Ancora::Inicio, {}, quantos);
    } else if (const auto antes = ancoras_.constFind(bloco - 1); antes != ancoras_.cend()) {
        // The usual case when scrolling down: reading goes on after the last row of the block
        // before.
        lido = fonte_->leBlocoGrade(Ancora::Apos, antes->ultima, quantos);
    } else if (const auto depois = ancoras_.constFind(bloco + 1); depois != ancoras_.cend()) {
        // Scrolling up reads backwards from the first row of the block after.
        lido = fonte_->leBlocoGrade(Ancora::Antes, depois->primeira, quantos);
    } else if (contagemCompleta_ && inicio + quantos == linhas_) {
        // Only a final count says that this block touches the end. With 120 rows, block 2 starts
        // at 100 and its 20 rows reach 120.
        lido = fonte_->leBlocoGrade(Ancora::Fim, {}, quantos);
    } else if (const qint64 k = passoAmostra_ > 0 ? inicio / passoAmostra_ : -1; k >= 0 && k < amostra_.size()) {
        // With a step of 200, block 7 starts at row 350: the key sampled at row 200 is taken and
        // 150 rows are skipped from there.
        lido = fonte_->leBlocoGrade(Ancora::ApartirDe, amostra_.at(k), quantos, int(inicio - k * passoAmostra_));
    } else {
        // No sample yet: the order alone is walked to the position, from the nearer end.
        const bool doFim = contagemCompleta_ && inicio > linhas_ / 2;
        // Of 1000 rows, row 900 is reached by passing 99 from the end instead of 900 from the
        // start.
        const QVariantList ordem = fonte_->ordemNaPosicao(doFim ? linhas_ - 1 - inicio : inicio, doFim);
        if (!ordem.isEmpty())
            lido = fonte_->leBlocoGrade(Ancora::ApartirDe, ordem, quantos);
    }
    linhasLidas_ += lido.pagina.linhas();
    // These anchors stay when bloco drops the block itself, so it and its neighbours can be read
    // again by key. An empty block has no keys to leave.
    if (lido.linhas() > 0)
        ancoras_.insert(bloco, {lido.ordemPrimeira, lido.ordemUltima});
    return lido;
}

// Turns a row number into a block and a place in it: row 137 with blocks of 50 is place 37 of
// block 2. The pointer returned holds only until another block is asked for, as that may drop this
// one.
const ModeloGrade::Bloco* ModeloGrade::bloco(int n, int& dentro) const
{
    if (n < 0 || n >= linhas_)
        return nullptr;
    const qint64 numero = n / tamanhoBloco;
    dentro = int(n - numero * tamanhoBloco);
    if (ultimo_ && numero == numeroUltimo_)
        return dentro < ultimo_->tamanho() ? ultimo_ : nullptr;
    auto it = blocos_.find(numero);
    if (it == blocos_.end()) {
        // The block unused for longest goes first, and room is made before reading so the cache
        // never holds more than the limit.
        while (int(usoBlocos_.size()) >= std::max(1, maximoBlocos))
            blocos_.erase(usoBlocos_.takeFirst());
        it = blocos_.emplace(numero, leBloco(numero)).first;
        ++blocosLidos_;
    } else {
        usoBlocos_.removeOne(numero);
    }
    usoBlocos_ << numero;
    numeroUltimo_ = numero;
    // An unordered_map does not move its elements when it grows, so this pointer lasts until the
    // block is erased or the cache cleared.
    ultimo_ = &it->second;
    // A block can come back shorter than the count promised; the missing rows then show blank.
    return dentro < it->second.tamanho() ? &it->second : nullptr;
}

QVariant ModeloGrade::celula(int n, int campo) const
{
    int dentro = 0;
    const Bloco* b = campo >= 0 ? bloco(n, dentro) : nullptr;
    if (!b)
        return {};
    if (!b->daTabela)
        return b->consulta.at(dentro).value(campo);
    const int armazenados = fonte_->camposArmazenados();
    // Field numbers below armazenados are stored in the block; the rest have to be calculated.
    if (campo < armazenados)
        return b->tabela.valor(dentro, conjunto_->campo(campo));
    if (!calculo_)
        return {};
    // Answers only for stored fields. Another calculated field reads as null, so one calculation
    // cannot set off another through here.
    const auto armazenado = [&](const QString& nome) {
        const int i = indiceCampo(nome);
        return i >= 0 && i < armazenados ? b->tabela.valor(dentro, conjunto_->campo(i)) : QVariant();
    };
    return calculo_(conjunto_->campo(campo).nome(), armazenado);
}

QVariant ModeloGrade::valor(int n, const QString& campo)
{
    return celula(n, indiceCampo(campo));
}

bool ModeloGrade::posicionaConjunto(int n)
{
    if (n < 0 || n >= linhas_)
        return false;
    // A query goes by record number, an ordered query by the row's ordering values and a table by
    // its primary key.
    if (consulta_) {
        consulta_->vaiParaRegistro(n);
        return consulta_->numeroRegistro() == n;
    }
    int dentro = 0;
    if (ordenada_) {
        const Bloco* b = bloco(n, dentro);
        return b && ordenada_->posicionaNaOrdem(ordenada_->ordemDaLinha(b->tabela, dentro));
    }
    // The row has to be loaded before its key is read, or the search would be made with blank
    // values.
    if (!tabela_ || tabela_->layout().chave.isEmpty() || !bloco(n, dentro))
        return false;
    QVariantList chave;
    for (const auto& nome : tabela_->layout().chave)
        chave << celula(n, indiceCampo(nome));
    return tabela_->localiza(tabela_->layout().chave.join(QLatin1Char(';')), chave);
}

int ModeloGrade::linhaDoRegistroAtual(int limite)
{
    if (!conjunto_ || !conjunto_->ativo() || conjunto_->vazio() || linhas_ == 0)
        return -1;
    if (consulta_)
        return consulta_->numeroRegistro() < linhas_ ? consulta_->numeroRegistro() : -1;
    if (ordenada_) {
        const QVariantList atual = ordenada_->ordemAtual();
        // The limit bounds the reading as well as the search: a limite of 100 with blocks of 50
        // touches two blocks at most.
        const int fim = int(std::min<qint64>(linhas_, limite));
        for (int n = 0; n < fim; ++n) {
            int dentro = 0;
            const Bloco* b = bloco(n, dentro);
            if (!b)
                return -1;
            if (ordenada_->ordemDaLinha(b->tabela, dentro) == atual)
                return n;
        }
        return -1;
    }
    if (!tabela_ || tabela_->layout().chave.isEmpty())
        return -1;
    QVariantList atual;
    QList<int> indices;
    for (const auto& nome : tabela_->layout().chave) {
        // The current record's key is read once and compared with the cached cells, so the search
        // does not move the dataset.
        atual << tabela_->campo(nome).valor();
        indices << indiceCampo(nome);
    }
    const int fim = int(std::min<qint64>(linhas_, limite));
    for (int n = 0; n < fim; ++n) {
        int dentro = 0;
        if (!bloco(n, dentro))
            return -1;
        bool igual = true;
        for (int i = 0; i < indices.size() && igual; ++i)
            igual = celula(n, indices.at(i)) == atual.at(i);
        if (igual)
            return n;
    }
    return -1;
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
    // Marks made with the old key fields would no longer match a row, so they are dropped.
    camposChave_ = campos;
    limpaMarcas();
}

QVariantList ModeloGrade::chaveDaLinha(int n)
{
    QStringList campos = camposChave_;
    // Fields set by the window win, then the table's primary key, then the first field of the
    // dataset. A row that cannot be read gives an empty key.
    if (campos.isEmpty() && tabela_)
        campos = tabela_->layout().chave;
    if (campos.isEmpty() && conjunto_ && conjunto_->ativo() && conjunto_->quantidadeCampos() > 0)
        campos << conjunto_->campo(0).nome();
    QVariantList r;
    int dentro = 0;
    if (!bloco(n, dentro))
        return r;
    for (const auto& c : campos)
        r << celula(n, indiceCampo(c));
    return r;
}

QString ModeloGrade::chaveTexto(const QVariantList& chave)
{
    QStringList partes;
    // A null gets a text of its own, so it differs from an empty value, and the separator keeps
    // "a", "bc" apart from "ab", "c".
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
    // Nothing is emitted when the mark already stands as asked.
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
    // With no rows there is no valid index to announce.
    if (linhas_ > 0)
        emit dataChanged(index(0, 0), index(int(linhas_) - 1, columnCount() - 1), {Qt::CheckStateRole});
    emit marcasMudaram();
}

int ModeloGrade::rowCount(const QModelIndex& pai) const
{
    // The model is flat: a valid parent is a cell, and cells have no children.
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
    // A column whose field is unknown counts as text, and celula gives it a blank value.
    const TipoCampo tipo = campo >= 0 ? conjunto_->campo(campo).tipo() : TipoCampo::Texto;
    switch (papel) {
    case Qt::DisplayRole:
        // Display gives the formatted text, while the edit role below gives the value itself.
        return textoExibido(celula(indice.row(), campo), tipo, visiveis_.at(indice.column()).formato);
    case Qt::EditRole:
        return celula(indice.row(), campo);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(tipoNumerico(tipo) ? Qt::AlignRight | Qt::AlignVCenter
                                                      : Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::CheckStateRole:
        // marcada is not const because it builds the row's key through chaveDaLinha, but it does
        // not alter the marks.
        if (marcacao_ && indice.column() == 0)
            return const_cast<ModeloGrade*>(this)->marcada(indice.row()) ? Qt::Checked : Qt::Unchecked;
        return {};
    default: return {};
    }
}

bool ModeloGrade::setData(const QModelIndex& indice, const QVariant& valor, int papel)
{
    // The check box of the first column is all that can be changed through the model; field values
    // are not written here.
    if (papel != Qt::CheckStateRole || !marcacao_ || indice.column() != 0)
        return false;
    marca(indice.row(), valor.toInt() == Qt::Checked);
    return true;
}

QVariant ModeloGrade::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    // Row headings are left to the base class, which numbers them.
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
    // A section without a column has an empty field name and emits nothing.
    if (!campo.isEmpty())
        emit tituloClicado(campo);
}

}  // namespace zenta
