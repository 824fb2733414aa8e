# What makes the build short on a 2-core machine: two precompiled headers (the QtCore one for the
# logic libraries, the QtWidgets one for the windows, the programs and the tests) that every
# target of the same kind reuses instead of parsing Qt again in each file, and a linker that puts
# the sixty test programs together in a fraction of the time of the default one.

option(ZENTA_PCH "Usa cabeçalhos pré-compilados" ON)
# ccache 4.7 reads the whole precompiled header (200 MB) on every call: with it, a miss costs 4.4 s
# against 2.5 s without, a hit 1.1 s. Every CI run starts cold, so the cache serves only a build
# without precompiled headers (-DZENTA_PCH=OFF), where a hit costs 0.05 s.
if(ZENTA_PCH)
  set(_ccache_padrao OFF)
else()
  set(_ccache_padrao ON)
endif()
option(ZENTA_CCACHE "Compila através do ccache quando ele existe" ${_ccache_padrao})

find_program(ZENTA_CCACHE_PROGRAMA ccache)
if(ZENTA_CCACHE AND ZENTA_CCACHE_PROGRAMA AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  # Dates and macros a precompiled header would change are not part of the key. Paths under the
  # source tree are hashed relative to it and the working directory is left out, so a second
  # clone of the same commit, elsewhere, reuses the first one's work.
  set(CMAKE_CXX_COMPILER_LAUNCHER
      ${CMAKE_COMMAND} -E env
      "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
      "CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}" CCACHE_NOHASHDIR=1
      ${ZENTA_CCACHE_PROGRAMA})
endif()

include(CheckLinkerFlag)
check_linker_flag(CXX "-fuse-ld=mold" ZENTA_TEM_MOLD)
if(ZENTA_TEM_MOLD)
  add_link_options(-fuse-ld=mold)
endif()

set(ZENTA_PCH_NUCLEO
  <algorithm> <array> <cmath> <cstdio> <functional> <limits> <memory> <optional> <stdexcept>
  <utility> <vector>
  <QByteArray> <QCoreApplication> <QDate> <QDateTime> <QDir> <QElapsedTimer> <QFile>
  <QFileInfo> <QHash> <QList> <QLocale> <QMap> <QObject> <QPair> <QPointer> <QProcess>
  <QRegularExpression> <QSet> <QSettings> <QString> <QStringList> <QTemporaryDir> <QTextStream>
  <QTime> <QTimer> <QVariant> <QVariantList>)

set(ZENTA_PCH_JANELAS
  ${ZENTA_PCH_NUCLEO}
  <QAction> <QApplication> <QCheckBox> <QCloseEvent> <QComboBox> <QDialog> <QEvent>
  <QFocusEvent> <QFormLayout> <QFrame> <QGridLayout> <QGroupBox> <QGuiApplication> <QHBoxLayout>
  <QHeaderView> <QInputDialog> <QKeyEvent> <QLabel> <QLineEdit> <QMenu> <QPainter>
  <QProgressBar> <QPushButton> <QRadioButton> <QScreen> <QShowEvent> <QTabWidget>
  <QTableWidget> <QVBoxLayout> <QWidget>)

# The first library of each kind compiles the header; the others take its result. Every target
# compiles with the same flags (-fPIC comes from Qt for all of them), which is what reuse needs.
function(zenta_pch alvo tipo)
  if(NOT ZENTA_PCH)
    return()
  endif()
  if(tipo STREQUAL "nucleo")
    set(_dono zenta_core)
    set(_cabecalhos ${ZENTA_PCH_NUCLEO})
  else()
    set(_dono zenta_toolkit)
    set(_cabecalhos ${ZENTA_PCH_JANELAS})
  endif()
  if(alvo STREQUAL _dono)
    target_precompile_headers(${alvo} PRIVATE ${_cabecalhos})
  else()
    target_precompile_headers(${alvo} REUSE_FROM ${_dono})
  endif()
  # Loading the header costs two seconds: not worth it for moc's file of a program whose classes
  # are all moc'ed inside their own source (it is then empty).
  get_target_property(_tipo ${alvo} TYPE)
  if(_tipo STREQUAL "EXECUTABLE")
    get_target_property(_binario ${alvo} BINARY_DIR)
    set_source_files_properties(${_binario}/${alvo}_autogen/mocs_compilation.cpp
                                TARGET_DIRECTORY ${alvo} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  endif()
endfunction()
