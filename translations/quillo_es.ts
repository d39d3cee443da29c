<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>AppModel</name>
    <message>
        <location filename="../src/model/AppModelChoice.cpp" line="+177"/>
        <source>No contacts with an address</source>
        <translation>Ningún contacto con dirección</translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>All %n contacts</source>
        <translation>
            <numerusform>%n contacto</numerusform>
            <numerusform>Los %n contactos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%1 of %n contacts</source>
        <translation>
            <numerusform>%1 de %n contacto</numerusform>
            <numerusform>%1 de %n contactos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+7"/>
        <source>%n duplicates skipped</source>
        <translation>
            <numerusform>%n duplicado omitido</numerusform>
            <numerusform>%n duplicados omitidos</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../src/model/AppModelDesigns.cpp" line="+82"/>
        <source>Unsaved Design</source>
        <translation>Diseño sin guardar</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 (Edited)</source>
        <extracomment>The designs menu&apos;s title for a design changed since it was saved: &quot;Kitchen (Edited)&quot;</extracomment>
        <translation>%1 (modificado)</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+92"/>
        <source>Couldn’t save the design “%1”.</source>
        <translation>No se pudo guardar el diseño «%1».</translation>
    </message>
    <message>
        <location line="+12"/>
        <location filename="../src/model/AppModelSheets.cpp" line="+150"/>
        <source>Import</source>
        <translation>Importar</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Label Design</source>
        <extracomment>The name an exported design gets when no saved design is in use</extracomment>
        <translation>Diseño de etiqueta</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Export</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Couldn’t export the design.</source>
        <translation>No se pudo exportar el diseño.</translation>
    </message>
    <message>
        <location filename="../src/model/AppModelExport.cpp" line="+27"/>
        <location filename="../src/model/AppModelOutput.cpp" line="+85"/>
        <source>Couldn’t save %1.</source>
        <translation>No se pudo guardar %1.</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Save Spreadsheet</source>
        <translation>Guardar hoja de cálculo</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Choose</source>
        <translation>Elegir</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>%1 couldn’t be used as a picture.</source>
        <translation>%1 no se puede usar como imagen.</translation>
    </message>
    <message>
        <location filename="../src/model/AppModelOpen.cpp" line="+72"/>
        <source>“That file” can’t be opened. Drop a .vcf, .xlsx or .csv file.</source>
        <translation>«Ese archivo» no se puede abrir. Suelte un archivo .vcf, .xlsx o .csv.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 can’t be opened. Drop a .vcf, .xlsx or .csv file.</source>
        <translation>%1 no se puede abrir. Suelte un archivo .vcf, .xlsx o .csv.</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Couldn’t read %1.</source>
        <translation>No se pudo leer %1.</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <location filename="../src/model/AppModelOutput.cpp" line="-63"/>
        <source>%1 – %2</source>
        <extracomment>The print job&apos;s title and the proposed file name: &quot;Friends – Avery 5160&quot;</extracomment>
        <translation>%1 – %2</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Couldn’t start printing.</source>
        <translation>No se pudo iniciar la impresión.</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Save Label Sheet</source>
        <translation>Guardar hoja de etiquetas</translation>
    </message>
    <message>
        <location filename="../src/model/AppModelSheets.cpp" line="-69"/>
        <source>Couldn’t save the label sheet “%1”.</source>
        <translation>No se pudo guardar la hoja de etiquetas «%1».</translation>
    </message>
</context>
<context>
    <name>CSVReader</name>
    <message>
        <location filename="../src/contacts/CSVReader.cpp" line="+38"/>
        <source>Couldn’t read %1.</source>
        <translation>No se pudo leer %1.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Couldn’t read the text in %1.</source>
        <translation>No se pudo leer el texto de %1.</translation>
    </message>
</context>
<context>
    <name>Cli</name>
    <message>
        <location filename="../cli/CliSupport.cpp" line="+25"/>
        <source>usage: quillo-cli table FILE [-o OUT.xlsx]
       quillo-cli contacts FILE… [--region CC]
       quillo-cli labels FILE… -o OUT.pdf|OUT.docx [--template ID] [--sheet FILE]
                  [--design FILE.quillo] [--repeat [ID]] [--start N] [--copies N]
                  [--outlines] [--region CC]
                  [--skip-duplicates] [--only IDS] [--exclude IDS] [--match TEXT]
       quillo-cli spreadsheet FILE… -o OUT.xlsx [--include-without-address]
                  [--region CC] [--skip-duplicates] [--only IDS] [--exclude IDS]
                  [--match TEXT]
       quillo-cli templates
       quillo-cli --help | --version
</source>
        <extracomment>The command names and options stay as they are; FILE, OUT and the like may be translated</extracomment>
        <translation>uso: quillo-cli table ARCHIVO [-o SALIDA.xlsx]
     quillo-cli contacts ARCHIVO… [--region CC]
     quillo-cli labels ARCHIVO… -o SALIDA.pdf|SALIDA.docx [--template ID] [--sheet ARCHIVO]
                [--design ARCHIVO.quillo] [--repeat [ID]] [--start N] [--copies N]
                [--outlines] [--region CC]
                [--skip-duplicates] [--only IDS] [--exclude IDS] [--match TEXTO]
     quillo-cli spreadsheet ARCHIVO… -o SALIDA.xlsx [--include-without-address]
                [--region CC] [--skip-duplicates] [--only IDS] [--exclude IDS]
                [--match TEXTO]
     quillo-cli templates
     quillo-cli --help | --version
</translation>
    </message>
    <message>
        <location line="+66"/>
        <source>Couldn’t save %1.</source>
        <translation>No se pudo guardar %1.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 needs a value</source>
        <translation>%1 necesita un valor</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>--region needs a two-letter region code</source>
        <translation>--region necesita un código de región de dos letras</translation>
    </message>
    <message>
        <location line="+12"/>
        <location filename="../cli/TableCommand.cpp" line="+113"/>
        <source>unknown option %1</source>
        <translation>opción desconocida %1</translation>
    </message>
    <message>
        <location line="+72"/>
        <source>%1 needs contact ids separated by commas, as quillo-cli contacts prints them</source>
        <translation>%1 necesita identificadores de contacto separados por comas, tal como los muestra quillo-cli contacts</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>no contact has id %1</source>
        <translation>ningún contacto tiene el identificador %1</translation>
    </message>
    <message>
        <location filename="../cli/ContactsCommand.cpp" line="+181"/>
        <source>contacts needs at least one file</source>
        <translation>contacts necesita al menos un archivo</translation>
    </message>
    <message>
        <location filename="../cli/LabelsCommand.cpp" line="+95"/>
        <source>--start takes a label number from 1</source>
        <translation>--start necesita un número de etiqueta a partir de 1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>--copies takes a number from 1 to %1</source>
        <translation>--copies necesita un número del 1 al %1</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>labels needs at least one contact file</source>
        <translation>labels necesita al menos un archivo de contactos</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>labels needs -o OUT.pdf or -o OUT.docx</source>
        <translation>labels necesita -o SALIDA.pdf o -o SALIDA.docx</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>the output must end in .pdf or .docx</source>
        <translation>el archivo de salida debe terminar en .pdf o .docx</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>Couldn’t read %1.</source>
        <translation>No se pudo leer %1.</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>%1 holds no label sheet %2</source>
        <translation>%1 no contiene ninguna hoja de etiquetas %2</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>%1 holds %2 label sheets; name one with --template: %3</source>
        <translation>%1 contiene %2 hojas de etiquetas; elija una con --template: %3</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>no contact with an address has id %1</source>
        <translation>ningún contacto con dirección tiene el identificador %1</translation>
    </message>
    <message>
        <location line="+58"/>
        <source>unknown template %1 (see quillo-cli templates)</source>
        <translation>plantilla desconocida %1 (consulte quillo-cli templates)</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>--start %1 is past the last label of %2 (%3 per sheet)</source>
        <translation>--start %1 está más allá de la última etiqueta de %2 (%3 por hoja)</translation>
    </message>
    <message>
        <location filename="../cli/main.cpp" line="+52"/>
        <source>unknown command %1</source>
        <translation>comando desconocido %1</translation>
    </message>
    <message>
        <location filename="../cli/SpreadsheetCommand.cpp" line="+40"/>
        <source>spreadsheet needs at least one file</source>
        <translation>spreadsheet necesita al menos un archivo</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>spreadsheet needs -o OUT.xlsx</source>
        <translation>spreadsheet necesita -o SALIDA.xlsx</translation>
    </message>
    <message>
        <location filename="../cli/TableCommand.cpp" line="+4"/>
        <source>table reads one file</source>
        <translation>table lee un solo archivo</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>table needs a file</source>
        <translation>table necesita un archivo</translation>
    </message>
    <message>
        <location filename="../cli/TemplatesCommand.cpp" line="+43"/>
        <source>templates takes no arguments</source>
        <translation>templates no admite argumentos</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <location filename="../app/CommandLine.cpp" line="+14"/>
        <source>usage: quillo [FILE…]

Opens contact files (.vcf, .vcard, .csv, .tsv, .txt, .xlsx) and label designs (.quillo)
in Quillo&apos;s window. When a Quillo window is open already, the files go to it.

  -h, --help   print this help and exit
  --version    print the version and exit
  --           every argument after it is a file, even one that starts with &apos;-&apos;

Qt&apos;s own options, such as -platform NAME, work too. quillo-cli does the same jobs
without a window.
</source>
        <extracomment>The options stay as they are; FILE and NAME may be translated</extracomment>
        <translation>uso: quillo [ARCHIVO…]

Abre archivos de contactos (.vcf, .vcard, .csv, .tsv, .txt, .xlsx) y diseños de etiqueta
(.quillo) en la ventana de Quillo. Si ya hay una ventana de Quillo abierta, los archivos van a
ella.

  -h, --help   muestra esta ayuda y termina
  --version    muestra la versión y termina
  --           cada argumento que sigue es un archivo, aunque empiece por «-»

También funcionan las opciones propias de Qt, como -platform NOMBRE. quillo-cli hace los
mismos trabajos sin ventana.
</translation>
    </message>
    <message>
        <location line="+50"/>
        <source>unknown option %1</source>
        <translation>opción desconocida %1</translation>
    </message>
</context>
<context>
    <name>ContactChoice</name>
    <message>
        <location filename="../src/contacts/ContactChoice.cpp" line="+67"/>
        <source>No contacts are selected.</source>
        <translation>No hay ningún contacto seleccionado.</translation>
    </message>
</context>
<context>
    <name>ContactListModel</name>
    <message>
        <location filename="../src/model/ContactListModel.cpp" line="+202"/>
        <source>No address: gets no label</source>
        <translation>Sin dirección: no tendrá etiqueta</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Duplicate of %1 (%2)</source>
        <translation>Duplicado de %1 (%2)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Duplicate</source>
        <translation>Duplicado</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Address</source>
        <translation>Dirección</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>City</source>
        <translation>Ciudad</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Country</source>
        <translation>País</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>File</source>
        <translation>Archivo</translation>
    </message>
    <message numerus="yes">
        <location line="+73"/>
        <source>%n selected</source>
        <translation>
            <numerusform>%n seleccionado</numerusform>
            <numerusform>%n seleccionados</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%n shown</source>
        <translation>
            <numerusform>%n mostrado</numerusform>
            <numerusform>%n mostrados</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%n total</source>
        <translation>
            <numerusform>%n en total</numerusform>
            <numerusform>%n en total</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ContactLoader</name>
    <message>
        <location filename="../src/contacts/ContactLoader.cpp" line="+119"/>
        <source>No contacts were found in that file.</source>
        <translation>No se encontró ningún contacto en ese archivo.</translation>
    </message>
    <message numerus="yes">
        <location line="+26"/>
        <source>%n files</source>
        <translation>
            <numerusform>%n archivo</numerusform>
            <numerusform>%n archivos</numerusform>
        </translation>
    </message>
    <message>
        <location line="+12"/>
        <source>%1 · %2</source>
        <extracomment>The loaded file&apos;s summary: &quot;31 contacts · 30 with an address&quot;</extracomment>
        <translation>%1 · %2</translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%n contacts</source>
        <translation>
            <numerusform>%n contacto</numerusform>
            <numerusform>%n contactos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>%n with an address</source>
        <translation>
            <numerusform>%n con dirección</numerusform>
            <numerusform>%n con dirección</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ContactRecord</name>
    <message>
        <location filename="../src/contacts/ContactRecord.cpp" line="+176"/>
        <source>No Name</source>
        <extracomment>The name a contact without a name or a street is listed under</extracomment>
        <translation>Sin nombre</translation>
    </message>
</context>
<context>
    <name>ContactsDialog</name>
    <message>
        <location filename="../src/ui/ContactsDialog.cpp" line="+39"/>
        <source>Duplicate</source>
        <translation>Duplicado</translation>
    </message>
    <message>
        <location line="+44"/>
        <location line="+17"/>
        <source>Contacts</source>
        <translation>Contactos</translation>
    </message>
    <message>
        <location line="-8"/>
        <source>Search names, addresses, cities…</source>
        <translation>Buscar nombres, direcciones, ciudades…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Search contacts</source>
        <translation>Buscar contactos</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>Select All</source>
        <translation>Seleccionar todo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Select None</source>
        <translation>Deseleccionar todo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Invert</source>
        <translation>Invertir</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Check every contact shown</source>
        <translation>Marcar todos los contactos mostrados</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Uncheck every contact shown</source>
        <translation>Desmarcar todos los contactos mostrados</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Check the contacts shown that are unchecked, and uncheck the others</source>
        <translation>Marcar los contactos mostrados que no están marcados y desmarcar los demás</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Skip Duplicates</source>
        <translation>Omitir duplicados</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Leave out contacts with the same name and address as one above them; a duplicate can still be checked by hand</source>
        <translation>Omitir los contactos con el mismo nombre y la misma dirección que otro anterior; un duplicado aún se puede marcar a mano</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Contact counts</source>
        <translation>Recuento de contactos</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Done</source>
        <translation>Hecho</translation>
    </message>
    <message numerus="yes">
        <location line="+40"/>
        <source>%n found</source>
        <translation>
            <numerusform>%n encontrado</numerusform>
            <numerusform>%n encontrados</numerusform>
        </translation>
    </message>
    <message>
        <location line="+0"/>
        <source>None found</source>
        <translation>Ningún resultado</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>No contacts match “%1”.</source>
        <translation>Ningún contacto coincide con «%1».</translation>
    </message>
</context>
<context>
    <name>CustomSheet</name>
    <message>
        <location filename="../src/labels/CustomSheet.cpp" line="+59"/>
        <source>%1 isn’t a Quillo label sheet.</source>
        <translation>%1 no es una hoja de etiquetas de Quillo.</translation>
    </message>
</context>
<context>
    <name>DesignPanel</name>
    <message>
        <location filename="../src/ui/DesignPanel.cpp" line="+322"/>
        <source>Reset Design</source>
        <translation>Restablecer diseño</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Design</source>
        <translation>Diseño</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Text</source>
        <translation>Texto</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+2"/>
        <source>Font</source>
        <translation>Fuente</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Auto size</source>
        <translation>Tamaño automático</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Bold first line</source>
        <translation>Primera línea en negrita</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Alignment</source>
        <translation>Alineación</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+1"/>
        <source>Left</source>
        <translation>Izquierda</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+1"/>
        <source>Center</source>
        <translation>Centrado</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Layout</source>
        <translation>Disposición</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+1"/>
        <source>Insert Field</source>
        <translation>Insertar campo</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Reset</source>
        <translation>Restablecer</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Every label follows this one. Lines whose fields are empty are left out.</source>
        <translation>Todas las etiquetas siguen esta. Las líneas cuyos campos están vacíos se omiten.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Image</source>
        <translation>Imagen</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+96"/>
        <source>Choose Image…</source>
        <translation>Elegir imagen…</translation>
    </message>
    <message>
        <location line="-95"/>
        <source>Remove</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Appears to the left of the text.</source>
        <translation>Aparece a la izquierda del texto.</translation>
    </message>
    <message>
        <location line="+78"/>
        <source>“%1” isn’t installed; the labels use %2.</source>
        <translation>«%1» no está instalada; las etiquetas usan %2.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Change…</source>
        <translation>Cambiar…</translation>
    </message>
</context>
<context>
    <name>DesignsMenu</name>
    <message>
        <location filename="../src/ui/DesignsMenu.cpp" line="+82"/>
        <source>Design: %1</source>
        <translation>Diseño: %1</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Save Design…</source>
        <translation>Guardar diseño…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Revert to Saved</source>
        <translation>Volver a la versión guardada</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Import…</source>
        <translation>Importar…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Export…</source>
        <translation>Exportar…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Show Designs Folder</source>
        <translation>Mostrar la carpeta de diseños</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Delete “%1”…</source>
        <translation>Eliminar «%1»…</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Delete Design</source>
        <translation>Eliminar diseño</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Delete “%1”?</source>
        <translation>¿Eliminar «%1»?</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The design moves to the Trash. Your labels and contacts aren’t affected.</source>
        <translation>El diseño se mueve a la papelera. Sus etiquetas y contactos no se ven afectados.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Move to Trash</source>
        <translation>Mover a la papelera</translation>
    </message>
</context>
<context>
    <name>DropZone</name>
    <message>
        <location filename="../src/ui/Sidebar.cpp" line="+39"/>
        <source>Contact file</source>
        <translation>Archivo de contactos</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>Drop your contacts here</source>
        <translation>Suelte aquí sus contactos</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>A .vcf from your address book, or an .xlsx or .csv</source>
        <translation>Un .vcf de su libreta de direcciones, o un .xlsx o un .csv</translation>
    </message>
    <message>
        <location line="+16"/>
        <location line="+53"/>
        <source>Choose File…</source>
        <translation>Elegir archivo…</translation>
    </message>
    <message>
        <location line="-51"/>
        <source>Try Sample Contacts</source>
        <translation>Probar contactos de ejemplo</translation>
    </message>
    <message>
        <location line="+51"/>
        <source>Choose Another…</source>
        <translation>Elegir otro…</translation>
    </message>
</context>
<context>
    <name>FontSizeStepper</name>
    <message>
        <location filename="../src/ui/DesignPanel.cpp" line="-450"/>
        <source>Font size</source>
        <translation>Tamaño de fuente</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>pt</source>
        <extracomment>Points, the unit of font sizes, as in &quot;10.5 pt&quot;</extracomment>
        <translation>pt</translation>
    </message>
</context>
<context>
    <name>GLabelsTemplates</name>
    <message>
        <location filename="../src/labels/GLabelsTemplates.cpp" line="+224"/>
        <source>%1 isn’t a gLabels template file.</source>
        <translation>%1 no es un archivo de plantillas de gLabels.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 holds no rectangular label sheet that Quillo can use.</source>
        <translation>%1 no contiene ninguna hoja de etiquetas rectangulares que Quillo pueda usar.</translation>
    </message>
</context>
<context>
    <name>HelpButton</name>
    <message>
        <location filename="../src/ui/Sidebar.cpp" line="+93"/>
        <location line="+1"/>
        <source>Watch the Quillo video</source>
        <translation>Ver el vídeo de Quillo</translation>
    </message>
</context>
<context>
    <name>ImageWell</name>
    <message>
        <location filename="../src/ui/DesignPanel.cpp" line="+48"/>
        <source>Picture</source>
        <translation>Imagen</translation>
    </message>
</context>
<context>
    <name>LabelSheet</name>
    <message>
        <location filename="../src/labels/LabelSheet.cpp" line="+146"/>
        <source>%1 · %2</source>
        <extracomment>The preview&apos;s summary: &quot;31 labels · 2 sheets&quot;</extracomment>
        <translation>%1 · %2</translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%n labels</source>
        <translation>
            <numerusform>%n etiqueta</numerusform>
            <numerusform>%n etiquetas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%n sheets</source>
        <translation>
            <numerusform>%n hoja</numerusform>
            <numerusform>%n hojas</numerusform>
        </translation>
    </message>
    <message>
        <location line="+6"/>
        <source>None of these contacts have a mailing address.</source>
        <translation>Ninguno de estos contactos tiene dirección postal.</translation>
    </message>
</context>
<context>
    <name>LabelSheetDialog</name>
    <message>
        <location filename="../src/ui/LabelSheetDialog.cpp" line="+85"/>
        <source>New Label Sheet</source>
        <translation>Nueva hoja de etiquetas</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Edit Label Sheet</source>
        <translation>Editar hoja de etiquetas</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Name:</source>
        <translation>&amp;Nombre:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>US Letter</source>
        <translation>US Letter</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>A4</source>
        <translation>A4</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Custom size</source>
        <translation>Tamaño personalizado</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Page size</source>
        <translation>Tamaño de página</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Page:</source>
        <translation>&amp;Página:</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Page width</source>
        <translation>Ancho de página</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Page height</source>
        <translation>Alto de página</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Page si&amp;ze:</source>
        <translation>Ta&amp;maño de página:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Millimetres</source>
        <translation>Milímetros</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Inches</source>
        <translation>Pulgadas</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Units</source>
        <translation>Unidades</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Units:</source>
        <translation>&amp;Unidad:</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Columns</source>
        <translation>Columnas</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Rows</source>
        <translation>Filas</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Columns × rows:</source>
        <translation>&amp;Columnas × filas:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Label width</source>
        <translation>Ancho de etiqueta</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Label height</source>
        <translation>Alto de etiqueta</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Label size:</source>
        <translation>Tamaño de &amp;etiqueta:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Top margin</source>
        <translation>Margen superior</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Left margin</source>
        <translation>Margen izquierdo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Top margin:</source>
        <translation>Margen &amp;superior:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>L&amp;eft margin:</source>
        <translation>Margen &amp;izquierdo:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Horizontal pitch</source>
        <translation>Paso horizontal</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Vertical pitch</source>
        <translation>Paso vertical</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Horizontal pitch:</source>
        <translation>Paso &amp;horizontal:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Vertical pitch:</source>
        <translation>Paso &amp;vertical:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The margins are from the page&apos;s edges to the first label; a pitch is from one label&apos;s edge to the next one&apos;s.</source>
        <translation>Los márgenes van de los bordes de la página a la primera etiqueta; un paso va del borde de una etiqueta al de la siguiente.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Problem</source>
        <translation>Problema</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>My Label Sheet</source>
        <translation>Mi hoja de etiquetas</translation>
    </message>
    <message>
        <location line="+124"/>
        <source>Give the sheet a name.</source>
        <translation>Ponga un nombre a la hoja.</translation>
    </message>
</context>
<context>
    <name>LabelTemplate</name>
    <message>
        <location filename="../src/labels/LabelTemplate.cpp" line="+25"/>
        <source>Address</source>
        <translation>Dirección</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Clear Address</source>
        <translation>Dirección, transparente</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Return Address</source>
        <translation>Remitente</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Shipping</source>
        <translation>Envío</translation>
    </message>
    <message>
        <location line="+168"/>
        <source>%1 · %2</source>
        <extracomment>A label sheet in the picker: &quot;Avery 5160 · Address&quot;</extracomment>
        <translation>%1 · %2</translation>
    </message>
    <message numerus="yes">
        <location line="+14"/>
        <source>%1 · %n per sheet</source>
        <extracomment>A label sheet&apos;s size and count: 1&quot; × 2⅝&quot; · 30 per sheet</extracomment>
        <translation>
            <numerusform>%1 · %n por hoja</numerusform>
            <numerusform>%1 · %n por hoja</numerusform>
        </translation>
    </message>
    <message>
        <location line="+71"/>
        <source>A label sheet needs at least one column and one row.</source>
        <translation>Una hoja de etiquetas necesita al menos una columna y una fila.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>A label sheet can have at most 100 columns and 100 rows.</source>
        <translation>Una hoja de etiquetas puede tener como máximo 100 columnas y 100 filas.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The page needs a width and a height.</source>
        <translation>La página necesita un ancho y un alto.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The page can be at most 22 inches (558.8 mm) on a side.</source>
        <translation>Cada lado de la página puede medir como máximo 22 pulgadas (558,8 mm).</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The labels need a width and a height.</source>
        <translation>Las etiquetas necesitan un ancho y un alto.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The margins can’t be negative.</source>
        <translation>Los márgenes no pueden ser negativos.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The labels overlap: the horizontal pitch is less than the label width.</source>
        <translation>Las etiquetas se solapan: el paso horizontal es menor que el ancho de la etiqueta.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The labels overlap: the vertical pitch is less than the label height.</source>
        <translation>Las etiquetas se solapan: el paso vertical es menor que el alto de la etiqueta.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The labels run off the right edge of the page.</source>
        <translation>Las etiquetas se salen por el borde derecho de la página.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The labels run off the bottom edge of the page.</source>
        <translation>Las etiquetas se salen por el borde inferior de la página.</translation>
    </message>
</context>
<context>
    <name>LayoutEditor</name>
    <message>
        <location filename="../src/ui/DesignPanel.cpp" line="-123"/>
        <source>Layout</source>
        <translation>Disposición</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <location filename="../src/ui/MainWindow.cpp" line="+168"/>
        <location line="+64"/>
        <source>Quillo</source>
        <translation>Quillo</translation>
    </message>
    <message>
        <location line="-35"/>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Open…</source>
        <translation>Abrir…</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Import Design…</source>
        <translation>Importar diseño…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Export Design…</source>
        <translation>Exportar diseño…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Print Labels…</source>
        <translation>Imprimir etiquetas…</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Help</source>
        <translation>A&amp;yuda</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Watch the Quillo Video</source>
        <translation>Ver el vídeo de Quillo</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Check for Updates…</source>
        <translation>Buscar actualizaciones…</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+47"/>
        <source>About Quillo</source>
        <translation>Acerca de Quillo</translation>
    </message>
    <message>
        <location line="-29"/>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>&lt;h3&gt;Quillo %1&lt;/h3&gt;&lt;p&gt;Turns contact files into sheets of address labels.&lt;/p&gt;&lt;p&gt;Postal address layouts: Google’s address format data from the libaddressinput project (https://github.com/google/libaddressinput), © Google Inc., licensed under CC BY 4.0 (https://creativecommons.org/licenses/by/4.0/).&lt;/p&gt;&lt;p&gt;Label sheet measurements: the manufacturers&apos; measurements as collected in the gLabels template database (https://github.com/jimevins/glabels-qt, GPL-2.0-or-later).&lt;/p&gt;</source>
        <translation>&lt;h3&gt;Quillo %1&lt;/h3&gt;&lt;p&gt;Convierte archivos de contactos en hojas de etiquetas de dirección.&lt;/p&gt;&lt;p&gt;Formato de las direcciones postales: los datos de formatos de dirección de Google del proyecto libaddressinput (https://github.com/google/libaddressinput), © Google Inc., con licencia CC BY 4.0 (https://creativecommons.org/licenses/by/4.0/).&lt;/p&gt;&lt;p&gt;Medidas de las hojas de etiquetas: las medidas de los fabricantes recogidas en la base de datos de plantillas de gLabels (https://github.com/jimevins/glabels-qt, GPL-2.0-or-later).&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>PDFPreview</name>
    <message>
        <location filename="../src/ui/PreviewPane.cpp" line="+98"/>
        <source>Label sheet preview</source>
        <translation>Vista previa de la hoja de etiquetas</translation>
    </message>
</context>
<context>
    <name>PreviewPane</name>
    <message>
        <location line="+157"/>
        <source>Some characters can’t be printed with the installed fonts</source>
        <translation>Algunos caracteres no se pueden imprimir con las fuentes instaladas</translation>
    </message>
    <message>
        <location line="+12"/>
        <location line="+1"/>
        <source>Updating the preview</source>
        <translation>Actualizando la vista previa</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Print at 100% scale</source>
        <translation>Imprimir a tamaño real (100 %)</translation>
    </message>
    <message>
        <location line="+45"/>
        <source>Your labels will appear here</source>
        <translation>Sus etiquetas aparecerán aquí</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>No contacts are selected</source>
        <translation>No hay ningún contacto seleccionado</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>None of these contacts have a mailing address</source>
        <translation>Ninguno de estos contactos tiene dirección postal</translation>
    </message>
</context>
<context>
    <name>SaveDesignDialog</name>
    <message>
        <location filename="../src/ui/DesignsMenu.cpp" line="-117"/>
        <location line="+5"/>
        <source>Save Design</source>
        <translation>Guardar diseño</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Saves the label type, text settings, layout and image. Using an existing name replaces that design.</source>
        <translation>Guarda el tipo de etiqueta, los ajustes del texto, la disposición y la imagen. Un nombre existente reemplaza el diseño con ese nombre.</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+1"/>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>SavedBanner</name>
    <message>
        <location filename="../src/ui/Sidebar.cpp" line="-46"/>
        <source>Show in Folder</source>
        <translation>Mostrar en la carpeta</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
</context>
<context>
    <name>SavedDesign</name>
    <message>
        <location filename="../src/designs/SavedDesign.cpp" line="+130"/>
        <source>%1 isn’t a Quillo design.</source>
        <translation>%1 no es un diseño de Quillo.</translation>
    </message>
</context>
<context>
    <name>SheetDrawing</name>
    <message>
        <location filename="../src/ui/LabelSheetDialog.cpp" line="-276"/>
        <source>Drawing of the sheet</source>
        <translation>Dibujo de la hoja</translation>
    </message>
</context>
<context>
    <name>Sidebar</name>
    <message>
        <location filename="../src/ui/Sidebar.cpp" line="+129"/>
        <source>Choose Contacts…</source>
        <translation>Elegir contactos…</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Labels</source>
        <translation>Etiquetas</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Repeat one contact</source>
        <translation>Repetir un contacto</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Contact</source>
        <translation>Contacto</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Where the first label goes on a partly used sheet</source>
        <translation>Dónde va la primera etiqueta en una hoja ya empezada</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Start at label</source>
        <translation>&amp;Empezar en la etiqueta</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Each label is printed this many times, one after another</source>
        <translation>Cada etiqueta se imprime tantas veces, una tras otra</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>C&amp;opies of each label</source>
        <translation>C&amp;opias de cada etiqueta</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Create</source>
        <translation>Crear</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save Spreadsheet</source>
        <translation>Guardar hoja de cálculo</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Include contacts without an address</source>
        <translation>Incluir contactos sin dirección</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Save Label Sheet</source>
        <translation>Guardar hoja de etiquetas</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Print Labels…</source>
        <translation>Imprimir etiquetas…</translation>
    </message>
</context>
<context>
    <name>Spinner</name>
    <message>
        <location filename="../src/ui/Controls.cpp" line="+120"/>
        <source>Loading</source>
        <translation>Cargando</translation>
    </message>
</context>
<context>
    <name>SpreadsheetImporter</name>
    <message>
        <location filename="../src/contacts/SpreadsheetImporter.cpp" line="+578"/>
        <source>Couldn’t find address columns in %1. Make sure the first row has headings like First Name, Last Name, Street Address, City, State and ZIP.</source>
        <translation>No se encontraron columnas de dirección en %1. Compruebe que la primera fila tiene encabezados como Nombre, Apellidos, Dirección, Ciudad, Provincia y Código postal.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>%1 isn’t a file this app can read.</source>
        <translation>%1 no es un archivo que esta aplicación pueda leer.</translation>
    </message>
</context>
<context>
    <name>TemplatePicker</name>
    <message>
        <location filename="../src/ui/TemplatePicker.cpp" line="+37"/>
        <source>My Label Sheets</source>
        <translation>Mis hojas de etiquetas</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>US Letter</source>
        <translation>US Letter</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>A4</source>
        <translation>A4</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Other Page Sizes</source>
        <translation>Otros tamaños de página</translation>
    </message>
    <message>
        <location line="+279"/>
        <source>Labels</source>
        <translation>Etiquetas</translation>
    </message>
    <message>
        <location line="+83"/>
        <source>Delete Label Sheet</source>
        <translation>Eliminar hoja de etiquetas</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Delete the label sheet “%1”?</source>
        <translation>¿Eliminar la hoja de etiquetas «%1»?</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Designs that use it keep its measurements and still print on it.</source>
        <translation>Los diseños que la usan conservan sus medidas y siguen imprimiéndose en ella.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
</context>
<context>
    <name>TemplatePopup</name>
    <message>
        <location line="-289"/>
        <location line="+21"/>
        <source>Label sheets</source>
        <translation>Hojas de etiquetas</translation>
    </message>
    <message>
        <location line="-15"/>
        <source>Search by product number or size</source>
        <translation>Buscar por número de producto o tamaño</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Search label sheets</source>
        <translation>Buscar hojas de etiquetas</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>New Label Sheet…</source>
        <translation>Nueva hoja de etiquetas…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Import Label Sheets…</source>
        <translation>Importar hojas de etiquetas…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Edit…</source>
        <translation>Editar…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Delete…</source>
        <translation>Eliminar…</translation>
    </message>
</context>
<context>
    <name>Text</name>
    <message>
        <location filename="../src/core/Text.cpp" line="+308"/>
        <source>“%1”</source>
        <extracomment>A file name inside a message, in the language&apos;s quotation marks</extracomment>
        <translation>«%1»</translation>
    </message>
</context>
<context>
    <name>VCardConverter</name>
    <message>
        <location filename="../src/contacts/VCardConverter.cpp" line="+320"/>
        <source>%1 doesn’t look like a valid vCard file.</source>
        <translation>%1 no parece un archivo vCard válido.</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>Couldn’t read %1.</source>
        <translation>No se pudo leer %1.</translation>
    </message>
</context>
<context>
    <name>VideoTipBanner</name>
    <message>
        <location filename="../src/ui/TipBanner.cpp" line="+52"/>
        <location line="+13"/>
        <source>New to Quillo?</source>
        <translation>¿Nuevo en Quillo?</translation>
    </message>
    <message>
        <location line="-5"/>
        <source>Video</source>
        <translation>Vídeo</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Watch a short video that walks you through making your first sheet of labels.</source>
        <translation>Vea un vídeo breve que le guía paso a paso hasta su primera hoja de etiquetas.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Watch Video</source>
        <translation>Ver vídeo</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+1"/>
        <source>Hide this tip</source>
        <translation>Ocultar este consejo</translation>
    </message>
</context>
<context>
    <name>WidgetDialogs</name>
    <message>
        <location filename="../src/ui/WidgetDialogs.cpp" line="+22"/>
        <source>vCard</source>
        <translation>vCard</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Comma-separated text</source>
        <translation>Texto separado por comas</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Tab-separated text</source>
        <translation>Texto separado por tabulaciones</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Excel workbook</source>
        <translation>Libro de Excel</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Image</source>
        <translation>Imagen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>PDF</source>
        <translation>PDF</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Word Document</source>
        <translation>Documento de Word</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Quillo design</source>
        <translation>Diseño de Quillo</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>gLabels template file</source>
        <translation>Archivo de plantillas de gLabels</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>All readable files</source>
        <translation>Todos los archivos legibles</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>%1 already exists. Do you want to replace it?</source>
        <translation>%1 ya existe. ¿Desea reemplazarlo?</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Replace</source>
        <translation>Reemplazar</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>Workspace</name>
    <message>
        <location filename="../src/ui/Workspace.cpp" line="+138"/>
        <source>Open in %1</source>
        <translation>Abrir en %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
</context>
<context>
    <name>XLSXReader</name>
    <message>
        <location filename="../src/contacts/XLSXReader.cpp" line="+454"/>
        <source>%1 doesn’t look like a valid Excel file.</source>
        <translation>%1 no parece un archivo de Excel válido.</translation>
    </message>
</context>
</TS>
