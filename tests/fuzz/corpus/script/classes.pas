var sl: TStringList; i: Integer; s: string;
begin
  sl := TStringList.Create;
  try
    sl.Add('b'); sl.Add('a'); sl.Sorted := True;
    for i := 0 to sl.Count - 1 do s := s + sl[i];
    case i of 1: s := s + 'x'; 2..3: s := s + 'y'; else s := s + 'z'; end;
    repeat Inc(i) until i > 10;
    while i > 0 do Dec(i, 3);
  finally
    sl.Free;
  end;
end.
