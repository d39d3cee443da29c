<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>AppModel</name>
    <message>
        <location filename="../src/model/AppModelChoice.cpp" line="+177"/>
        <source>No contacts with an address</source>
        <translation>Keine Kontakte mit Adresse</translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>All %n contacts</source>
        <translation>
            <numerusform>%n Kontakt</numerusform>
            <numerusform>Alle %n Kontakte</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%1 of %n contacts</source>
        <translation>
            <numerusform>%1 von %n Kontakt</numerusform>
            <numerusform>%1 von %n Kontakten</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+7"/>
        <source>%n duplicates skipped</source>
        <translation>
            <numerusform>%n Duplikat übersprungen</numerusform>
            <numerusform>%n Duplikate übersprungen</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../src/model/AppModelDesigns.cpp" line="+82"/>
        <source>Unsaved Design</source>
        <translation>Ungespeichertes Design</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 (Edited)</source>
        <extracomment>The designs menu&apos;s title for a design changed since it was saved: &quot;Kitchen (Edited)&quot;</extracomment>
        <translation>%1 (geändert)</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+92"/>
        <source>Couldn’t save the design “%1”.</source>
        <translation>Das Design „%1“ konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <location line="+12"/>
        <location filename="../src/model/AppModelSheets.cpp" line="+150"/>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Label Design</source>
        <extracomment>The name an exported design gets when no saved design is in use</extracomment>
        <translation>Etikettendesign</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Couldn’t export the design.</source>
        <translation>Das Design konnte nicht exportiert werden.</translation>
    </message>
    <message>
        <location filename="../src/model/AppModelExport.cpp" line="+27"/>
        <location filename="../src/model/AppModelOutput.cpp" line="+85"/>
        <source>Couldn’t save %1.</source>
        <translation>%1 konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Save Spreadsheet</source>
        <translation>Tabelle speichern</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Choose</source>
        <translation>Auswählen</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>%1 couldn’t be used as a picture.</source>
        <translation>%1 kann nicht als Bild verwendet werden.</translation>
    </message>
    <message>
        <location filename="../src/model/AppModelOpen.cpp" line="+72"/>
        <source>“That file” can’t be opened. Drop a .vcf, .xlsx or .csv file.</source>
        <translation>„Diese Datei“ kann nicht geöffnet werden. Ziehen Sie eine .vcf-, .xlsx- oder .csv-Datei hierher.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 can’t be opened. Drop a .vcf, .xlsx or .csv file.</source>
        <translation>%1 kann nicht geöffnet werden. Ziehen Sie eine .vcf-, .xlsx- oder .csv-Datei hierher.</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Couldn’t read %1.</source>
        <translation>%1 konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>Open</source>
        <translation>Öffnen</translation>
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
        <translation>Der Druck konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Save Label Sheet</source>
        <translation>Etikettenbogen speichern</translation>
    </message>
    <message>
        <location filename="../src/model/AppModelSheets.cpp" line="-69"/>
        <source>Couldn’t save the label sheet “%1”.</source>
        <translation>Der Etikettenbogen „%1“ konnte nicht gespeichert werden.</translation>
    </message>
</context>
<context>
    <name>CSVReader</name>
    <message>
        <location filename="../src/contacts/CSVReader.cpp" line="+38"/>
        <source>Couldn’t read %1.</source>
        <translation>%1 konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Couldn’t read the text in %1.</source>
        <translation>Der Text in %1 konnte nicht gelesen werden.</translation>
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
        <translation>Aufruf: quillo-cli table DATEI [-o AUSGABE.xlsx]
        quillo-cli contacts DATEI… [--region CC]
        quillo-cli labels DATEI… -o AUSGABE.pdf|AUSGABE.docx [--template ID] [--sheet DATEI]
                   [--design DATEI.quillo] [--repeat [ID]] [--start N] [--copies N]
                   [--outlines] [--region CC]
                   [--skip-duplicates] [--only IDS] [--exclude IDS] [--match TEXT]
        quillo-cli spreadsheet DATEI… -o AUSGABE.xlsx [--include-without-address]
                   [--region CC] [--skip-duplicates] [--only IDS] [--exclude IDS]
                   [--match TEXT]
        quillo-cli templates
        quillo-cli --help | --version
</translation>
    </message>
    <message>
        <location line="+66"/>
        <source>Couldn’t save %1.</source>
        <translation>%1 konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 needs a value</source>
        <translation>%1 braucht einen Wert</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>--region needs a two-letter region code</source>
        <translation>--region braucht einen Regionscode aus zwei Buchstaben</translation>
    </message>
    <message>
        <location line="+12"/>
        <location filename="../cli/TableCommand.cpp" line="+113"/>
        <source>unknown option %1</source>
        <translation>unbekannte Option %1</translation>
    </message>
    <message>
        <location line="+72"/>
        <source>%1 needs contact ids separated by commas, as quillo-cli contacts prints them</source>
        <translation>%1 braucht durch Kommas getrennte Kontakt-IDs, wie quillo-cli contacts sie ausgibt</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>no contact has id %1</source>
        <translation>kein Kontakt hat die ID %1</translation>
    </message>
    <message>
        <location filename="../cli/ContactsCommand.cpp" line="+181"/>
        <source>contacts needs at least one file</source>
        <translation>contacts braucht mindestens eine Datei</translation>
    </message>
    <message>
        <location filename="../cli/LabelsCommand.cpp" line="+95"/>
        <source>--start takes a label number from 1</source>
        <translation>--start braucht eine Etikettennummer ab 1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>--copies takes a number from 1 to %1</source>
        <translation>--copies braucht eine Zahl von 1 bis %1</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>labels needs at least one contact file</source>
        <translation>labels braucht mindestens eine Kontaktdatei</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>labels needs -o OUT.pdf or -o OUT.docx</source>
        <translation>labels braucht -o AUSGABE.pdf oder -o AUSGABE.docx</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>the output must end in .pdf or .docx</source>
        <translation>die Ausgabedatei muss auf .pdf oder .docx enden</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>Couldn’t read %1.</source>
        <translation>%1 konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>%1 holds no label sheet %2</source>
        <translation>%1 enthält keinen Etikettenbogen %2</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>%1 holds %2 label sheets; name one with --template: %3</source>
        <translation>%1 enthält %2 Etikettenbögen; wählen Sie einen mit --template: %3</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>no contact with an address has id %1</source>
        <translation>kein Kontakt mit Adresse hat die ID %1</translation>
    </message>
    <message>
        <location line="+58"/>
        <source>unknown template %1 (see quillo-cli templates)</source>
        <translation>unbekannte Vorlage %1 (siehe quillo-cli templates)</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>--start %1 is past the last label of %2 (%3 per sheet)</source>
        <translation>--start %1 liegt hinter dem letzten Etikett von %2 (%3 pro Bogen)</translation>
    </message>
    <message>
        <location filename="../cli/main.cpp" line="+52"/>
        <source>unknown command %1</source>
        <translation>unbekannter Befehl %1</translation>
    </message>
    <message>
        <location filename="../cli/SpreadsheetCommand.cpp" line="+40"/>
        <source>spreadsheet needs at least one file</source>
        <translation>spreadsheet braucht mindestens eine Datei</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>spreadsheet needs -o OUT.xlsx</source>
        <translation>spreadsheet braucht -o AUSGABE.xlsx</translation>
    </message>
    <message>
        <location filename="../cli/TableCommand.cpp" line="+4"/>
        <source>table reads one file</source>
        <translation>table liest genau eine Datei</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>table needs a file</source>
        <translation>table braucht eine Datei</translation>
    </message>
    <message>
        <location filename="../cli/TemplatesCommand.cpp" line="+43"/>
        <source>templates takes no arguments</source>
        <translation>templates nimmt keine Argumente</translation>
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
        <translation>Aufruf: quillo [DATEI…]

Öffnet Kontaktdateien (.vcf, .vcard, .csv, .tsv, .txt, .xlsx) und Etikettendesigns
(.quillo) im Fenster von Quillo. Ist schon ein Quillo-Fenster offen, gehen die Dateien dorthin.

  -h, --help   diese Hilfe ausgeben und beenden
  --version    die Version ausgeben und beenden
  --           jedes Argument danach ist eine Datei, auch eines, das mit „-“ beginnt

Auch die Optionen von Qt selbst, etwa -platform NAME, funktionieren. quillo-cli erledigt
dieselben Aufgaben ohne Fenster.
</translation>
    </message>
    <message>
        <location line="+50"/>
        <source>unknown option %1</source>
        <translation>unbekannte Option %1</translation>
    </message>
</context>
<context>
    <name>ContactChoice</name>
    <message>
        <location filename="../src/contacts/ContactChoice.cpp" line="+67"/>
        <source>No contacts are selected.</source>
        <translation>Es sind keine Kontakte ausgewählt.</translation>
    </message>
</context>
<context>
    <name>ContactListModel</name>
    <message>
        <location filename="../src/model/ContactListModel.cpp" line="+202"/>
        <source>No address: gets no label</source>
        <translation>Keine Adresse: bekommt kein Etikett</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Duplicate of %1 (%2)</source>
        <translation>Duplikat von %1 (%2)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Duplicate</source>
        <translation>Duplikat</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>City</source>
        <translation>Ort</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Country</source>
        <translation>Land</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message numerus="yes">
        <location line="+73"/>
        <source>%n selected</source>
        <translation>
            <numerusform>%n ausgewählt</numerusform>
            <numerusform>%n ausgewählt</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%n shown</source>
        <translation>
            <numerusform>%n angezeigt</numerusform>
            <numerusform>%n angezeigt</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%n total</source>
        <translation>
            <numerusform>%n insgesamt</numerusform>
            <numerusform>%n insgesamt</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ContactLoader</name>
    <message>
        <location filename="../src/contacts/ContactLoader.cpp" line="+119"/>
        <source>No contacts were found in that file.</source>
        <translation>In dieser Datei wurden keine Kontakte gefunden.</translation>
    </message>
    <message numerus="yes">
        <location line="+26"/>
        <source>%n files</source>
        <translation>
            <numerusform>%n Datei</numerusform>
            <numerusform>%n Dateien</numerusform>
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
            <numerusform>%n Kontakt</numerusform>
            <numerusform>%n Kontakte</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>%n with an address</source>
        <translation>
            <numerusform>%n mit Adresse</numerusform>
            <numerusform>%n mit Adresse</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ContactRecord</name>
    <message>
        <location filename="../src/contacts/ContactRecord.cpp" line="+176"/>
        <source>No Name</source>
        <extracomment>The name a contact without a name or a street is listed under</extracomment>
        <translation>Ohne Namen</translation>
    </message>
</context>
<context>
    <name>ContactsDialog</name>
    <message>
        <location filename="../src/ui/ContactsDialog.cpp" line="+39"/>
        <source>Duplicate</source>
        <translation>Duplikat</translation>
    </message>
    <message>
        <location line="+44"/>
        <location line="+17"/>
        <source>Contacts</source>
        <translation>Kontakte</translation>
    </message>
    <message>
        <location line="-8"/>
        <source>Search names, addresses, cities…</source>
        <translation>Namen, Adressen, Orte suchen…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Search contacts</source>
        <translation>Kontakte durchsuchen</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>Select All</source>
        <translation>Alle auswählen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Select None</source>
        <translation>Keine auswählen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Invert</source>
        <translation>Umkehren</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Check every contact shown</source>
        <translation>Alle angezeigten Kontakte ankreuzen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Uncheck every contact shown</source>
        <translation>Bei allen angezeigten Kontakten das Häkchen entfernen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Check the contacts shown that are unchecked, and uncheck the others</source>
        <translation>Die angezeigten Kontakte ohne Häkchen ankreuzen und bei den anderen das Häkchen entfernen</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Skip Duplicates</source>
        <translation>Duplikate überspringen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Leave out contacts with the same name and address as one above them; a duplicate can still be checked by hand</source>
        <translation>Kontakte mit demselben Namen und derselben Adresse wie ein Kontakt weiter oben weglassen; ein Duplikat lässt sich trotzdem von Hand ankreuzen</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Contact counts</source>
        <translation>Anzahl der Kontakte</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message numerus="yes">
        <location line="+40"/>
        <source>%n found</source>
        <translation>
            <numerusform>%n gefunden</numerusform>
            <numerusform>%n gefunden</numerusform>
        </translation>
    </message>
    <message>
        <location line="+0"/>
        <source>None found</source>
        <translation>Nichts gefunden</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>No contacts match “%1”.</source>
        <translation>Keine Kontakte passen zu „%1“.</translation>
    </message>
</context>
<context>
    <name>CustomSheet</name>
    <message>
        <location filename="../src/labels/CustomSheet.cpp" line="+59"/>
        <source>%1 isn’t a Quillo label sheet.</source>
        <translation>%1 ist kein Quillo-Etikettenbogen.</translation>
    </message>
</context>
<context>
    <name>DesignPanel</name>
    <message>
        <location filename="../src/ui/DesignPanel.cpp" line="+322"/>
        <source>Reset Design</source>
        <translation>Design zurücksetzen</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Design</source>
        <translation>Design</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+2"/>
        <source>Font</source>
        <translation>Schrift</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Auto size</source>
        <translation>Automatische Größe</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Bold first line</source>
        <translation>Erste Zeile fett</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Alignment</source>
        <translation>Ausrichtung</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+1"/>
        <source>Left</source>
        <translation>Links</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+1"/>
        <source>Center</source>
        <translation>Zentriert</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Layout</source>
        <translation>Layout</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+1"/>
        <source>Insert Field</source>
        <translation>Feld einfügen</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Every label follows this one. Lines whose fields are empty are left out.</source>
        <translation>Alle Etiketten folgen diesem Muster. Zeilen mit leeren Feldern fallen weg.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Image</source>
        <translation>Bild</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+96"/>
        <source>Choose Image…</source>
        <translation>Bild auswählen…</translation>
    </message>
    <message>
        <location line="-95"/>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Appears to the left of the text.</source>
        <translation>Erscheint links neben dem Text.</translation>
    </message>
    <message>
        <location line="+78"/>
        <source>“%1” isn’t installed; the labels use %2.</source>
        <translation>„%1“ ist nicht installiert; die Etiketten verwenden %2.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Change…</source>
        <translation>Ändern…</translation>
    </message>
</context>
<context>
    <name>DesignsMenu</name>
    <message>
        <location filename="../src/ui/DesignsMenu.cpp" line="+82"/>
        <source>Design: %1</source>
        <translation>Design: %1</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Save Design…</source>
        <translation>Design speichern…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Revert to Saved</source>
        <translation>Gespeicherte Fassung wiederherstellen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Import…</source>
        <translation>Importieren…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Export…</source>
        <translation>Exportieren…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Show Designs Folder</source>
        <translation>Designordner anzeigen</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Delete “%1”…</source>
        <translation>„%1“ löschen…</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Delete Design</source>
        <translation>Design löschen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Delete “%1”?</source>
        <translation>„%1“ löschen?</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The design moves to the Trash. Your labels and contacts aren’t affected.</source>
        <translation>Das Design wird in den Papierkorb verschoben. Ihre Etiketten und Kontakte bleiben unberührt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Move to Trash</source>
        <translation>In den Papierkorb verschieben</translation>
    </message>
</context>
<context>
    <name>DropZone</name>
    <message>
        <location filename="../src/ui/Sidebar.cpp" line="+39"/>
        <source>Contact file</source>
        <translation>Kontaktdatei</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>Drop your contacts here</source>
        <translation>Kontakte hier ablegen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>A .vcf from your address book, or an .xlsx or .csv</source>
        <translation>Eine .vcf-Datei aus Ihrem Adressbuch oder eine .xlsx- oder .csv-Datei</translation>
    </message>
    <message>
        <location line="+16"/>
        <location line="+53"/>
        <source>Choose File…</source>
        <translation>Datei auswählen…</translation>
    </message>
    <message>
        <location line="-51"/>
        <source>Try Sample Contacts</source>
        <translation>Beispielkontakte ausprobieren</translation>
    </message>
    <message>
        <location line="+51"/>
        <source>Choose Another…</source>
        <translation>Andere auswählen…</translation>
    </message>
</context>
<context>
    <name>FontSizeStepper</name>
    <message>
        <location filename="../src/ui/DesignPanel.cpp" line="-450"/>
        <source>Font size</source>
        <translation>Schriftgröße</translation>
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
        <translation>%1 ist keine gLabels-Vorlagendatei.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 holds no rectangular label sheet that Quillo can use.</source>
        <translation>%1 enthält keinen rechteckigen Etikettenbogen, den Quillo verwenden kann.</translation>
    </message>
</context>
<context>
    <name>HelpButton</name>
    <message>
        <location filename="../src/ui/Sidebar.cpp" line="+93"/>
        <location line="+1"/>
        <source>Watch the Quillo video</source>
        <translation>Das Quillo-Video ansehen</translation>
    </message>
</context>
<context>
    <name>ImageWell</name>
    <message>
        <location filename="../src/ui/DesignPanel.cpp" line="+48"/>
        <source>Picture</source>
        <translation>Bild</translation>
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
            <numerusform>%n Etikett</numerusform>
            <numerusform>%n Etiketten</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%n sheets</source>
        <translation>
            <numerusform>%n Bogen</numerusform>
            <numerusform>%n Bögen</numerusform>
        </translation>
    </message>
    <message>
        <location line="+6"/>
        <source>None of these contacts have a mailing address.</source>
        <translation>Keiner dieser Kontakte hat eine Postanschrift.</translation>
    </message>
</context>
<context>
    <name>LabelSheetDialog</name>
    <message>
        <location filename="../src/ui/LabelSheetDialog.cpp" line="+85"/>
        <source>New Label Sheet</source>
        <translation>Neuer Etikettenbogen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Edit Label Sheet</source>
        <translation>Etikettenbogen bearbeiten</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Name:</source>
        <translation>&amp;Name:</translation>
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
        <translation>Eigene Größe</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Page size</source>
        <translation>Seitengröße</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Page:</source>
        <translation>&amp;Seite:</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Page width</source>
        <translation>Seitenbreite</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Page height</source>
        <translation>Seitenhöhe</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Page si&amp;ze:</source>
        <translation>Seiten&amp;größe:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Millimetres</source>
        <translation>Millimeter</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Inches</source>
        <translation>Zoll</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Units</source>
        <translation>Einheiten</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Units:</source>
        <translation>&amp;Einheit:</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Columns</source>
        <translation>Spalten</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Rows</source>
        <translation>Zeilen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Columns × rows:</source>
        <translation>S&amp;palten × Zeilen:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Label width</source>
        <translation>Etikettenbreite</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Label height</source>
        <translation>Etikettenhöhe</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Label size:</source>
        <translation>E&amp;tikettengröße:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Top margin</source>
        <translation>Rand oben</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Left margin</source>
        <translation>Rand links</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Top margin:</source>
        <translation>Rand &amp;oben:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>L&amp;eft margin:</source>
        <translation>Rand &amp;links:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Horizontal pitch</source>
        <translation>Horizontaler Abstand</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Vertical pitch</source>
        <translation>Vertikaler Abstand</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Horizontal pitch:</source>
        <translation>&amp;Horizontaler Abstand:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Vertical pitch:</source>
        <translation>&amp;Vertikaler Abstand:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The margins are from the page&apos;s edges to the first label; a pitch is from one label&apos;s edge to the next one&apos;s.</source>
        <translation>Die Ränder reichen vom Seitenrand bis zum ersten Etikett; ein Abstand reicht von der Kante eines Etiketts bis zu der des nächsten.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Problem</source>
        <translation>Problem</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>My Label Sheet</source>
        <translation>Mein Etikettenbogen</translation>
    </message>
    <message>
        <location line="+124"/>
        <source>Give the sheet a name.</source>
        <translation>Geben Sie dem Bogen einen Namen.</translation>
    </message>
</context>
<context>
    <name>LabelTemplate</name>
    <message>
        <location filename="../src/labels/LabelTemplate.cpp" line="+25"/>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Clear Address</source>
        <translation>Adresse, transparent</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Return Address</source>
        <translation>Absender</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Shipping</source>
        <translation>Versand</translation>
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
            <numerusform>%1 · %n pro Bogen</numerusform>
            <numerusform>%1 · %n pro Bogen</numerusform>
        </translation>
    </message>
    <message>
        <location line="+71"/>
        <source>A label sheet needs at least one column and one row.</source>
        <translation>Ein Etikettenbogen braucht mindestens eine Spalte und eine Zeile.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>A label sheet can have at most 100 columns and 100 rows.</source>
        <translation>Ein Etikettenbogen kann höchstens 100 Spalten und 100 Zeilen haben.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The page needs a width and a height.</source>
        <translation>Die Seite braucht eine Breite und eine Höhe.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The page can be at most 22 inches (558.8 mm) on a side.</source>
        <translation>Jede Seite des Blatts darf höchstens 22 Zoll (558,8 mm) lang sein.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The labels need a width and a height.</source>
        <translation>Die Etiketten brauchen eine Breite und eine Höhe.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The margins can’t be negative.</source>
        <translation>Die Ränder dürfen nicht negativ sein.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The labels overlap: the horizontal pitch is less than the label width.</source>
        <translation>Die Etiketten überlappen: Der horizontale Abstand ist kleiner als die Etikettenbreite.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The labels overlap: the vertical pitch is less than the label height.</source>
        <translation>Die Etiketten überlappen: Der vertikale Abstand ist kleiner als die Etikettenhöhe.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The labels run off the right edge of the page.</source>
        <translation>Die Etiketten ragen über den rechten Seitenrand hinaus.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The labels run off the bottom edge of the page.</source>
        <translation>Die Etiketten ragen über den unteren Seitenrand hinaus.</translation>
    </message>
</context>
<context>
    <name>LayoutEditor</name>
    <message>
        <location filename="../src/ui/DesignPanel.cpp" line="-123"/>
        <source>Layout</source>
        <translation>Layout</translation>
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
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Open…</source>
        <translation>Öffnen…</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Import Design…</source>
        <translation>Design importieren…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Export Design…</source>
        <translation>Design exportieren…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Print Labels…</source>
        <translation>Etiketten drucken…</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Watch the Quillo Video</source>
        <translation>Quillo-Video ansehen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Check for Updates…</source>
        <translation>Nach Aktualisierungen suchen…</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+47"/>
        <source>About Quillo</source>
        <translation>Über Quillo</translation>
    </message>
    <message>
        <location line="-29"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>&lt;h3&gt;Quillo %1&lt;/h3&gt;&lt;p&gt;Turns contact files into sheets of address labels.&lt;/p&gt;&lt;p&gt;Postal address layouts: Google’s address format data from the libaddressinput project (https://github.com/google/libaddressinput), © Google Inc., licensed under CC BY 4.0 (https://creativecommons.org/licenses/by/4.0/).&lt;/p&gt;&lt;p&gt;Label sheet measurements: the manufacturers&apos; measurements as collected in the gLabels template database (https://github.com/jimevins/glabels-qt, GPL-2.0-or-later).&lt;/p&gt;</source>
        <translation>&lt;h3&gt;Quillo %1&lt;/h3&gt;&lt;p&gt;Macht aus Kontaktdateien Bögen mit Adressetiketten.&lt;/p&gt;&lt;p&gt;Aufbau der Postanschriften: Googles Adressformatdaten aus dem Projekt libaddressinput (https://github.com/google/libaddressinput), © Google Inc., lizenziert unter CC BY 4.0 (https://creativecommons.org/licenses/by/4.0/).&lt;/p&gt;&lt;p&gt;Maße der Etikettenbögen: die Maße der Hersteller, wie sie die Vorlagendatenbank von gLabels sammelt (https://github.com/jimevins/glabels-qt, GPL-2.0-or-later).&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>PDFPreview</name>
    <message>
        <location filename="../src/ui/PreviewPane.cpp" line="+98"/>
        <source>Label sheet preview</source>
        <translation>Vorschau des Etikettenbogens</translation>
    </message>
</context>
<context>
    <name>PreviewPane</name>
    <message>
        <location line="+157"/>
        <source>Some characters can’t be printed with the installed fonts</source>
        <translation>Einige Zeichen können mit den installierten Schriften nicht gedruckt werden</translation>
    </message>
    <message>
        <location line="+12"/>
        <location line="+1"/>
        <source>Updating the preview</source>
        <translation>Vorschau wird aktualisiert</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Print at 100% scale</source>
        <translation>In Originalgröße (100 %) drucken</translation>
    </message>
    <message>
        <location line="+45"/>
        <source>Your labels will appear here</source>
        <translation>Hier erscheinen Ihre Etiketten</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>No contacts are selected</source>
        <translation>Es sind keine Kontakte ausgewählt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>None of these contacts have a mailing address</source>
        <translation>Keiner dieser Kontakte hat eine Postanschrift</translation>
    </message>
</context>
<context>
    <name>SaveDesignDialog</name>
    <message>
        <location filename="../src/ui/DesignsMenu.cpp" line="-117"/>
        <location line="+5"/>
        <source>Save Design</source>
        <translation>Design speichern</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Saves the label type, text settings, layout and image. Using an existing name replaces that design.</source>
        <translation>Speichert Etikettenart, Texteinstellungen, Layout und Bild. Ein vorhandener Name ersetzt das Design dieses Namens.</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+1"/>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>SavedBanner</name>
    <message>
        <location filename="../src/ui/Sidebar.cpp" line="-46"/>
        <source>Show in Folder</source>
        <translation>Im Ordner zeigen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
</context>
<context>
    <name>SavedDesign</name>
    <message>
        <location filename="../src/designs/SavedDesign.cpp" line="+130"/>
        <source>%1 isn’t a Quillo design.</source>
        <translation>%1 ist kein Quillo-Design.</translation>
    </message>
</context>
<context>
    <name>SheetDrawing</name>
    <message>
        <location filename="../src/ui/LabelSheetDialog.cpp" line="-276"/>
        <source>Drawing of the sheet</source>
        <translation>Zeichnung des Bogens</translation>
    </message>
</context>
<context>
    <name>Sidebar</name>
    <message>
        <location filename="../src/ui/Sidebar.cpp" line="+129"/>
        <source>Choose Contacts…</source>
        <translation>Kontakte auswählen…</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Labels</source>
        <translation>Etiketten</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Repeat one contact</source>
        <translation>Einen Kontakt wiederholen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Contact</source>
        <translation>Kontakt</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Where the first label goes on a partly used sheet</source>
        <translation>Die Stelle des ersten Etiketts auf einem angebrochenen Bogen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Start at label</source>
        <translation>&amp;Beginnen bei Etikett</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Each label is printed this many times, one after another</source>
        <translation>Jedes Etikett wird so oft nacheinander gedruckt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>C&amp;opies of each label</source>
        <translation>&amp;Kopien je Etikett</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Create</source>
        <translation>Erstellen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save Spreadsheet</source>
        <translation>Tabelle speichern</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Include contacts without an address</source>
        <translation>Kontakte ohne Adresse aufnehmen</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Save Label Sheet</source>
        <translation>Etikettenbogen speichern</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Print Labels…</source>
        <translation>Etiketten drucken…</translation>
    </message>
</context>
<context>
    <name>Spinner</name>
    <message>
        <location filename="../src/ui/Controls.cpp" line="+120"/>
        <source>Loading</source>
        <translation>Wird geladen</translation>
    </message>
</context>
<context>
    <name>SpreadsheetImporter</name>
    <message>
        <location filename="../src/contacts/SpreadsheetImporter.cpp" line="+578"/>
        <source>Couldn’t find address columns in %1. Make sure the first row has headings like First Name, Last Name, Street Address, City, State and ZIP.</source>
        <translation>In %1 wurden keine Adressspalten gefunden. Die erste Zeile sollte Überschriften wie Vorname, Nachname, Straße, Ort, Bundesland und PLZ haben.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>%1 isn’t a file this app can read.</source>
        <translation>%1 ist keine Datei, die diese App lesen kann.</translation>
    </message>
</context>
<context>
    <name>TemplatePicker</name>
    <message>
        <location filename="../src/ui/TemplatePicker.cpp" line="+37"/>
        <source>My Label Sheets</source>
        <translation>Meine Etikettenbögen</translation>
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
        <translation>Andere Seitengrößen</translation>
    </message>
    <message>
        <location line="+279"/>
        <source>Labels</source>
        <translation>Etiketten</translation>
    </message>
    <message>
        <location line="+83"/>
        <source>Delete Label Sheet</source>
        <translation>Etikettenbogen löschen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Delete the label sheet “%1”?</source>
        <translation>Den Etikettenbogen „%1“ löschen?</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Designs that use it keep its measurements and still print on it.</source>
        <translation>Designs, die ihn verwenden, behalten seine Maße und drucken weiterhin darauf.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
</context>
<context>
    <name>TemplatePopup</name>
    <message>
        <location line="-289"/>
        <location line="+21"/>
        <source>Label sheets</source>
        <translation>Etikettenbögen</translation>
    </message>
    <message>
        <location line="-15"/>
        <source>Search by product number or size</source>
        <translation>Nach Artikelnummer oder Größe suchen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Search label sheets</source>
        <translation>Etikettenbögen durchsuchen</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>New Label Sheet…</source>
        <translation>Neuer Etikettenbogen…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Import Label Sheets…</source>
        <translation>Etikettenbögen importieren…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Edit…</source>
        <translation>Bearbeiten…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Delete…</source>
        <translation>Löschen…</translation>
    </message>
</context>
<context>
    <name>Text</name>
    <message>
        <location filename="../src/core/Text.cpp" line="+308"/>
        <source>“%1”</source>
        <extracomment>A file name inside a message, in the language&apos;s quotation marks</extracomment>
        <translation>„%1“</translation>
    </message>
</context>
<context>
    <name>VCardConverter</name>
    <message>
        <location filename="../src/contacts/VCardConverter.cpp" line="+320"/>
        <source>%1 doesn’t look like a valid vCard file.</source>
        <translation>%1 scheint keine gültige vCard-Datei zu sein.</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>Couldn’t read %1.</source>
        <translation>%1 konnte nicht gelesen werden.</translation>
    </message>
</context>
<context>
    <name>VideoTipBanner</name>
    <message>
        <location filename="../src/ui/TipBanner.cpp" line="+52"/>
        <location line="+13"/>
        <source>New to Quillo?</source>
        <translation>Neu bei Quillo?</translation>
    </message>
    <message>
        <location line="-5"/>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Watch a short video that walks you through making your first sheet of labels.</source>
        <translation>Ein kurzes Video zeigt Schritt für Schritt, wie Sie Ihren ersten Etikettenbogen erstellen.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Watch Video</source>
        <translation>Video ansehen</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+1"/>
        <source>Hide this tip</source>
        <translation>Diesen Tipp ausblenden</translation>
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
        <translation>Kommagetrennter Text</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Tab-separated text</source>
        <translation>Tabulatorgetrennter Text</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Excel workbook</source>
        <translation>Excel-Arbeitsmappe</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Image</source>
        <translation>Bild</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>PDF</source>
        <translation>PDF</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Word Document</source>
        <translation>Word-Dokument</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Quillo design</source>
        <translation>Quillo-Design</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>gLabels template file</source>
        <translation>gLabels-Vorlagendatei</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>All readable files</source>
        <translation>Alle lesbaren Dateien</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>%1 already exists. Do you want to replace it?</source>
        <translation>%1 ist bereits vorhanden. Möchten Sie die Datei ersetzen?</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Replace</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>Workspace</name>
    <message>
        <location filename="../src/ui/Workspace.cpp" line="+138"/>
        <source>Open in %1</source>
        <translation>In %1 öffnen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
</context>
<context>
    <name>XLSXReader</name>
    <message>
        <location filename="../src/contacts/XLSXReader.cpp" line="+454"/>
        <source>%1 doesn’t look like a valid Excel file.</source>
        <translation>%1 scheint keine gültige Excel-Datei zu sein.</translation>
    </message>
</context>
</TS>
